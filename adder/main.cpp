/*
 * Answers the help and version options first, and otherwise shows one form and returns the event
 * loop's result as the exit status.
 */
#include "adder/Unit1.h"
#include "platform/core/HelpAndVersion.h"
#include "platform/widgets/Application.h"

namespace {
constexpr const char *kUsage =
    "Usage: adder\n"
    "Adds the two numbers typed into the window's two edit boxes, in 80-bit\n"
    "extended precision, and shows the sum with two decimals.\n"
    "\n"
    "      --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status: 0 when the window was closed, 1 when the display cannot show it.\n";
} // namespace

int main(int argc, char **argv) {
    if (const auto status = answerHelpOrVersion(argc, argv, kUsage, "adder " ADDER_VERSION "\n"))
        return *status;
    TApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quizandadder.Adder"));
    // Qt needs the application object before any widget; declared after it, the form is also
    // destroyed before it.
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
