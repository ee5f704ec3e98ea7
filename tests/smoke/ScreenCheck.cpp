// quiz-screen-check / adder-screen-check FRAME CLIENT OUT.png [CONTROL=TEXT ...]
//
// Built once with each program's window. FRAME is the program's window on the
// screen with the frame that a window manager drew around it (the window alone
// without one), as X,Y,WIDTHxHEIGHT; CLIENT is the window's own top-left corner,
// as X,Y; both in the display's pixels. Saves a screenshot of FRAME and checks
// that each named label, panel or option group shows TEXT: the control's area
// on the screen must match, pixel for pixel (on a display of 16 bits per pixel,
// within two of its colour steps), the same window with that caption drawn here
// by the same code, at the same scale. Of an option group only the band of its
// caption is compared, above its option buttons; TEXT "CAPTION|A|B" gives it
// the options A and B too, and then the whole group is compared, and its
// caption and options must be drawn wholly inside the window.
#include "platform/core/CodePage.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioGroup.h"
#include FORM_HEADER

#include <QImage>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Gives the control its caption (and a group its options) and returns the part
// of it that shows them; an empty rectangle when it has no caption.
QRect setCaption(QWidget *control, const QString &text, int lineHeight) {
    if (auto *label = qobject_cast<TLabel *>(control))
        label->setCaption(text);
    else if (auto *panel = qobject_cast<TPanel *>(control))
        panel->setCaption(text);
    else if (auto *group = qobject_cast<TRadioGroup *>(control)) {
        const QStringList parts = text.split(QLatin1Char('|'));
        group->setCaption(parts[0]);
        for (qsizetype i = 1; i < parts.size(); ++i)
            group->addItem(encodeCp1251(parts[i]));
        QCoreApplication::sendPostedEvents(group);
        return parts.size() > 1 ? group->rect() : QRect(0, 0, group->width(), lineHeight + 1);
    } else
        return QRect();
    return control->rect();
}

// Where a group's caption and options drew: the bounds of the pixels in which
// the group differs from itself drawn without them, in its own coordinates.
QRect inkOf(TRadioGroup *group) {
    const QImage drawn = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString caption = group->caption();
    std::vector<std::string> options;
    for (int i = 0; i < group->count(); ++i)
        options.emplace_back(group->itemBytes(i));
    group->setCaption(QString());
    group->clearItems();
    QCoreApplication::sendPostedEvents(group);
    const QImage empty = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
    group->setCaption(caption);
    for (const std::string &option : options)
        group->addItem(option);
    QCoreApplication::sendPostedEvents(group);
    QRect ink;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != empty.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    const qreal ratio = drawn.devicePixelRatio();
    return QRectF(ink.x() / ratio, ink.y() / ratio, ink.width() / ratio, ink.height() / ratio)
        .toAlignedRect();
}

// The display's pixels that lie wholly inside a rectangle of logical pixels.
QRect devicePixels(const QRect &logical, qreal ratio) {
    const int left = int(std::ceil(logical.x() * ratio));
    const int top = int(std::ceil(logical.y() * ratio));
    const int right = int(std::floor((logical.x() + logical.width()) * ratio));
    const int bottom = int(std::floor((logical.y() + logical.height()) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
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

    // The arguments are the display's pixels; Qt places and grabs in logical ones.
    QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen->devicePixelRatio();
    const QRect logicalFrame =
        QRectF(frame.x() / ratio, frame.y() / ratio, frame.width() / ratio, frame.height() / ratio)
            .toAlignedRect();
    QImage shot = screen
                      ->grabWindow(0, logicalFrame.x(), logicalFrame.y(), logicalFrame.width(),
                                   logicalFrame.height())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32);
    shot = shot.copy(QRect(frame.topLeft() - logicalFrame.topLeft() * ratio, frame.size()));
    if (!shot.save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot save %s\n", argv[3]);
        return 2;
    }

    // A display of 16 bits per pixel keeps 5 or 6 bits of each colour, and the
    // program blends the edges of its text in those bits, where the control
    // drawn here is blended in 8: two steps of 5 bits apart are alike. On a
    // display of 24 bits, pixel for pixel.
    const int colourStep = screen->depth() < 24 ? 16 : 0;
    const QPoint clientInShot = *client - frame.topLeft();
    QWidget *clientArea = form.clientArea();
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
        // The client area, and the part of it that the window shows: less when
        // the window had to shrink to stay on the screen, and scrolls.
        const QRect area(control->mapFrom(clientArea, QPoint(0, 0)), clientArea->size());
        const QWidget *viewport = clientArea->parentWidget();
        const QRect inView(control->mapFrom(viewport, QPoint(0, 0)), viewport->size());
        auto *group = qobject_cast<TRadioGroup *>(control);
        if (!group && !inView.contains(part)) {
            std::fprintf(stderr, "%s is not wholly in the window\n", qPrintable(name));
            ++failures;
            continue;
        }
        if (group && group->count() > 0 && !area.contains(inkOf(group))) {
            std::fprintf(stderr, "%s draws its caption or options outside the window\n",
                         qPrintable(name));
            ++failures;
        }
        // The option group reaches past the client area's left edge.
        const QRect visible = part.intersected(area).intersected(inView);
        // The window drawn whole here, at the display's scale, so that each pixel
        // of the control falls where it falls on the screen.
        const QImage window = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect pixels =
            devicePixels(visible.translated(control->mapTo(&form, QPoint(0, 0))), ratio);
        const QImage expected = window.copy(pixels);
        const QImage shown = shot.copy(pixels.translated(clientInShot));
        if (!looksAlike(shown, expected, colourStep)) {
            std::fprintf(stderr, "%s does not show \"%s\"\n", qPrintable(name),
                         qPrintable(caption));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
