#include "platform/widgets/Application.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/ClassicStyle.h"
#include "platform/widgets/DesignScale.h"
#include "platform/widgets/FormDesign.h"
#include "platform/widgets/TJPEGImage.h"

#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

// The user's QT_QPA_PLATFORM wins. Otherwise X wherever there is an X display
// (XWayland included), where the window stands at its designed place in its
// window manager's frame, and the native Wayland platform where there is none.
// Qt's own choice would take Wayland whenever its plugin is installed, and warn
// of the plugin's absence on a Wayland session without it.
void choosePlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland");
}

// Runs before QApplication exists. Our forms scale themselves from the screen's
// resolution; Qt's own scaling on top of that would scale twice.
int &prepareEnvironment(int &argc) {
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    choosePlatform();
    return argc;
}

// Qt paints a window in the display's own pixel format, and it has none of fewer
// than 16 bits per pixel: on an 8-bit palette display every window stays black.
// A depth of 15 is stored in 16 bits per pixel and paints.
constexpr int minimumDepth = 15;

void exitUnlessDisplayPaints() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= minimumDepth)
        return;
    std::fprintf(stderr,
                 "%s: the display has %d bits per pixel; this program needs a display of at "
                 "least 16 bits per pixel to draw its window\n",
                 qPrintable(TApplication::title()), screen->depth());
    std::exit(1);
}

// The design's pictures decoded for its window, which TImage then finds done.
void decodePicturesAhead(const FormDesign &design) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    for (std::size_t i = 0; i < design.controlCount; ++i) {
        const ControlDesign &control = design.controls[i];
        if (control.kind != ControlKind::Image || !control.picture)
            continue;
        const std::string_view bytes = control.picture();
        TJPEGImage::decodeAhead(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                                screen->depth());
    }
}

} // namespace

TApplication::TApplication(int &argc, char **argv, const FormDesign *mainForm)
    : QApplication(prepareEnvironment(argc), argv) {
    // The main thread has nothing else to do until the font configuration is
    // loaded.
    if (mainForm)
        decodePicturesAhead(*mainForm);
    waitUntilLoaded();
    exitUnlessDisplayPaints();
    initialize();
}

void TApplication::initialize() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Menu bars stay inside their windows; this also spares the question to the
    // desktop's message bus whether a desktop-wide menu is on offer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setStyle(new ClassicStyle);
    // The classic desktop's own font for menus and message boxes: the same as the
    // forms' default, which also saves loading a second size of it at start.
    const QFont systemFont = toQFont(FontDesign{11});
    QApplication::setFont(DesignScale::fontAt(systemFont, DesignScale::screenDpi()));
    installAccessibleFactory();
}

void TApplication::showProgramIcon() {
    if (!QApplication::windowIcon().isNull())
        return;
    const QString id = QGuiApplication::desktopFileName();
    if (id.isEmpty())
        return;
    const QString builtIn = QStringLiteral(":/icons/%1.svg").arg(id);
    QApplication::setWindowIcon(QIcon::fromTheme(id, QIcon(builtIn)));
}

QString TApplication::title() {
    // The name the program was started by, so that a tool that runs it (a memory
    // checker, a launcher) does not give the box its own name.
    const QStringList arguments = QCoreApplication::arguments();
    QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    name = name.section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::run(const std::function<void()> &handler) noexcept {
    try {
        handler();
    } catch (const Exception &error) {
        showError(error.message());
    } catch (const std::bad_alloc &) {
        showError(std::string("Out of memory"));
    } catch (const std::exception &error) {
        showError(std::string(error.what()));
    } catch (...) {
        showError(std::string("Unexpected error"));
    }
}

QString TApplication::errorText(const std::string &message) {
    return boxText(decodeCp1251(message));
}

QString TApplication::boxText(QString text) {
    // A message can quote a whole input (a megabyte typed into an edit box): past
    // a few lines' worth the box shows its start and its end around an ellipsis,
    // so that it stays readable and quick to lay out.
    constexpr qsizetype headLength = 384, tailLength = 128;
    if (!text.isEmpty() && text.back().unicode() > '.')
        text += QLatin1Char('.');
    if (text.size() <= headLength + tailLength)
        return text;
    return text.left(headLength) + QChar(0x2026) + text.right(tailLength);
}

void TApplication::showError(const std::string &message) {
    try {
        showError(decodeCp1251(message));
    } catch (...) {
        // Nothing is left to show an error with; the program goes on.
    }
}

// The window an error box belongs to: the active one, or else the first main
// window shown; none before any window is shown.
QWidget *TApplication::boxOwner() {
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    return nullptr;
}

void TApplication::showError(const QString &message) {
    try {
        // Owned by its window, the box stands centred on it and is transient for
        // it, not for Qt's hidden leader window: a Wayland compositor gives the
        // keyboard back to the window when the box closes.
        QMessageBox box(QMessageBox::Critical, title(), boxText(message), QMessageBox::Ok,
                        boxOwner());
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    } catch (...) {
        // Nothing is left to show an error with; the program goes on.
    }
}
