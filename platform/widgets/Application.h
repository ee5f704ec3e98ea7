#pragma once

#include "platform/widgets/FontConfigurationLoader.h"

#include <QApplication>

#include <functional>
#include <string>

struct FormDesign;

// The application object: the classic look, the title, and the default error box
// under which every event handler runs. Bases are built in the order listed: the
// font configuration starts loading before the application connects to the
// display. On a display that it cannot paint (fewer than 16 bits per pixel) the
// application says so on standard error and ends the program with status 1,
// before any window is shown.
class TApplication : private FontConfigurationLoader, public QApplication {
  public:
    // mainForm: the design of the window the program shows first, whose
    // pictures are decoded while the font configuration loads.
    TApplication(int &argc, char **argv, const FormDesign *mainForm = nullptr);

    // The classic unthemed style and our accessibility interfaces, once per
    // process. Every form calls it, so a window made under a plain QApplication
    // (as in the widget tests) looks and reads the same.
    static void initialize();

    // Gives every window the program's icon, once: the installed theme's icon
    // named by the desktop id (QGuiApplication::desktopFileName(), such as
    // "org.example.Quiz"), or else the program's own resource ":/icons/ID.svg".
    // Nothing without a desktop id. Forms call it once they have painted.
    static void showProgramIcon();

    // The program file's name without its folder, cut at its first ".", every
    // character after the first in lower case: "/opt/Quiz.Exe" -> "Quiz".
    static QString title();

    // Runs an event handler. An exception that leaves it ends it there and is
    // shown in the error box; nothing propagates to Qt's event loop.
    static void run(const std::function<void()> &handler) noexcept;

    // The error box's text: the message, with a full stop when its last byte is
    // above "." ("File not found" -> "File not found.", "x." and "x " unchanged).
    // A text of more than 512 bytes keeps its first 384 and last 128 around "…".
    static QString errorText(const std::string &message);

    // The error box: the text, one OK button, the error icon, modal for the whole
    // application, titled with title(), centred on the active window.
    static void showError(const std::string &message);
    // The same for a message in Unicode (a path, a system's reason).
    static void showError(const QString &message);

  private:
    static QString boxText(QString text);
    static QWidget *boxOwner();
};
