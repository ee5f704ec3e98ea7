// quiz-screen-check / adder-screen-check OUT.png [CONTROL=TEXT ...]
//
// Built once with each program's window. Saves a screenshot of the window, which
// stands at its designed place on an X display without a window manager, and
// checks that each named label, panel or option group shows TEXT: the control's
// area on the screen must match, pixel for pixel, the same control with that
// caption drawn here by the same code. Of an option group only the band of its
// caption is compared, above its option buttons.
#include "Application.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TRadioGroup.h"
#include "Unit1.h"

#include <QImage>
#include <QScreen>

#include <cstdio>

namespace {

// Gives the control its caption and returns the part of it that shows the
// caption; an empty rectangle when it has no caption.
QRect setCaption(QWidget *control, const QString &caption, int lineHeight) {
    if (auto *label = qobject_cast<TLabel *>(control))
        label->setCaption(caption);
    else if (auto *panel = qobject_cast<TPanel *>(control))
        panel->setCaption(caption);
    else if (auto *group = qobject_cast<TRadioGroup *>(control)) {
        group->setCaption(caption);
        return QRect(0, 0, group->width(), lineHeight + 1);
    } else
        return QRect();
    return control->rect();
}

} // namespace

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [CONTROL=TEXT ...]\n", argv[0]);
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
        const QString caption = check.section(QLatin1Char('='), 1);
        auto *control = form.findChild<QWidget *>(name);
        const QRect part = control ? setCaption(control, caption, form.lineHeight()) : QRect();
        if (part.isEmpty()) {
            std::fprintf(stderr, "no label, panel or option group %s\n", qPrintable(name));
            return 2;
        }
        // What of it the client area shows: the option group reaches past its left edge.
        const QWidget *client = form.clientArea();
        const QRect visible =
            part.intersected(QRect(control->mapFrom(client, QPoint(0, 0)), client->size()));
        const QImage expected =
            control->grab(visible).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = shot.copy(visible.translated(control->mapTo(&form, QPoint(0, 0))));
        if (shown != expected) {
            std::fprintf(stderr, "%s does not show \"%s\"\n", qPrintable(name),
                         qPrintable(caption));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
