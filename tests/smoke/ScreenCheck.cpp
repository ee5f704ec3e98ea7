// quiz-screen-check / adder-screen-check FRAME CLIENT OUT.png [CONTROL=TEXT ...]
//
// Built once with each program's window. FRAME is the program's window on the
// screen with the frame that a window manager drew around it (the window alone
// without one), as X,Y,WIDTHxHEIGHT; CLIENT is the window's own top-left corner,
// as X,Y. Saves a screenshot of FRAME and checks that each named label, panel or
// option group shows TEXT: the control's area on the screen must match, pixel for
// pixel (on a display of 16 bits per pixel, within two of its colour steps), the
// same control with that caption drawn here by the same code. Of an option group
// only the band of its caption is compared, above its option buttons.
#include "platform/widgets/Application.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioGroup.h"
#include FORM_HEADER

#include <QImage>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <optional>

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

// "185,140,758x529" -> QRect(185, 140, 758, 529); an empty rectangle when it is not that form.
QRect rectangle(const char *text) {
    int x, y, width, height;
    char end;
    if (std::sscanf(text, "%d,%d,%dx%d%c", &x, &y, &width, &height, &end) != 4)
        return {};
    return QRect(x, y, width, height);
}

// "186,160" -> QPoint(186, 160); nothing when it is not that form.
std::optional<QPoint> point(const char *text) {
    int x, y;
    char end;
    if (std::sscanf(text, "%d,%d%c", &x, &y, &end) != 2)
        return std::nullopt;
    return QPoint(x, y);
}

// Whether the two pictures, of one size, differ in no colour of any pixel by
// more than step.
bool looksAlike(const QImage &shown, const QImage &expected, int step) {
    if (shown.size() != expected.size())
        return false;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > step || std::abs(qGreen(a) - qGreen(b)) > step ||
                std::abs(qBlue(a) - qBlue(b)) > step)
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    const QRect frame = argc >= 4 ? rectangle(argv[1]) : QRect();
    const std::optional<QPoint> client = argc >= 4 ? point(argv[2]) : std::nullopt;
    if (frame.isEmpty() || !client) {
        std::fprintf(stderr, "usage: %s X,Y,WIDTHxHEIGHT X,Y OUT.png [CONTROL=TEXT ...]\n",
                     argv[0]);
        return 2;
    }
    TForm1 form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    QApplication::processEvents();

    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (!shot.save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot save %s\n", argv[3]);
        return 2;
    }

    // A display of 16 bits per pixel keeps 5 or 6 bits of each colour, and the
    // program blends the edges of its text in those bits, where the control
    // drawn here is blended in 8: two steps of 5 bits apart are alike. On a
    // display of 24 bits, pixel for pixel.
    const int colourStep = QGuiApplication::primaryScreen()->depth() < 24 ? 16 : 0;
    const QPoint clientInShot = *client - frame.topLeft();
    int failures = 0;
    for (int i = 4; i < argc; ++i) {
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
        const QWidget *clientArea = form.clientArea();
        const QRect visible =
            part.intersected(QRect(control->mapFrom(clientArea, QPoint(0, 0)), clientArea->size()));
        const QImage expected =
            control->grab(visible).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown =
            shot.copy(visible.translated(clientInShot + control->mapTo(&form, QPoint(0, 0))));
        if (!looksAlike(shown, expected, colourStep)) {
            std::fprintf(stderr, "%s does not show \"%s\"\n", qPrintable(name),
                         qPrintable(caption));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
