// quiz-screen-check OUT.png [LABEL=TEXT ...]
//
// Saves a screenshot of the quiz window, which stands at its designed place on
// an X display without a window manager, and checks that each named label shows
// TEXT: the label's area on the screen must match, pixel for pixel, the same
// label with that caption drawn here by the same code.
#include "TLabel.h"
#include "Unit1.h"

#include <QApplication>
#include <QImage>
#include <QScreen>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quiz-screen-check OUT.png [LABEL=TEXT ...]\n");
        return 2;
    }
    TForm1 form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    QApplication::processEvents();

    const QRect window = form.frameGeometry();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, window.x(), window.y(), window.width(), window.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot save %s\n", argv[1]);
        return 2;
    }

    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const QString check = QString::fromLocal8Bit(argv[i]);
        const QString name = check.section(QLatin1Char('='), 0, 0);
        auto *label = form.findChild<TLabel *>(name);
        if (!label) {
            std::fprintf(stderr, "no label %s\n", qPrintable(name));
            return 2;
        }
        label->setCaption(check.section(QLatin1Char('='), 1));
        const QImage expected = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = shot.copy(QRect(label->mapTo(&form, QPoint(0, 0)), label->size()));
        if (shown != expected) {
            std::fprintf(stderr, "%s does not show \"%s\"\n", qPrintable(name),
                         qPrintable(label->caption()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
