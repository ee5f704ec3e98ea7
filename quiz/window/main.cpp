/*
 * Starts the quiz: reads the command line, settles the server and the working folder, then shows
 * the window and runs the event loop. The order matters: the application object must exist before
 * showError() or a window can be used, and the window comes last, when server and folder are
 * known. A bad argument ends the program with status 2 before any window is built.
 */
#include "core/ServerAddress.h"
#include "core/StartFolder.h"
#include "platform/core/HelpAndVersion.h"
#include "platform/widgets/Application.h"
#include "window/ClassroomSession.h"
#include "window/ClassroomTexts.h"
#include "window/Form1Design.h"
#include "window/Unit1.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char *kUsage =
    "Usage: quiz [--server HOST:PORT#FINGERPRINT] [FOLDER | FILE]\n"
    "A multiple-choice test on a school subject, in a window. The question files\n"
    "of its two subjects, \"1.dat\" and \"02.dat\" (Windows-1251 text), are read\n"
    "from the folder it works in: FOLDER, the folder that holds FILE, or else the\n"
    "current folder. A quiz.ini in that folder sets up the classroom mode (see\n"
    "man quiz).\n"
    "\n"
    "      --server HOST:PORT#FINGERPRINT\n"
    "                 take the test from a quiz-server, at the address it prints:\n"
    "                 its questions, its time and its grade, with the class code\n"
    "      --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status: 0 when the window was closed, 1 when the display cannot show it,\n"
    "2 when more than one argument is given or the folder or file cannot be opened.\n"
    "\n"
    "quiz-file checks a question file against what the quiz will do with it.\n"
    "The teachers' guide to question files, in Russian: " QUIZ_GUIDE "\n";
} // namespace

// quiz [--server ADDRESS] [FOLDER | FILE]: the quiz in that folder, or in the file's folder; with
// no argument, in the current folder.
int main(int argc, char **argv) {
    // Answered before the application object is built; a status here ends the program at once.
    if (const auto status = answerHelpOrVersion(argc, argv, kUsage, "quiz " QUIZ_VERSION "\n"))
        return *status;
    TApplication app(argc, argv, &form1Design());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quizandadder.Quiz"));
    // Index of the first argument not yet used: 1, or 3 after --server and its address, so argc -
    // first counts the folder arguments.
    int first = 1;
    // Recognised as the first argument only: "quiz DIR --server A" leaves three arguments and ends
    // in the usage line.
    if (argc >= 2 && std::strcmp(argv[1], "--server") == 0) {
        if (argc < 3) {
            std::fputs("quiz: --server needs an address, HOST:PORT#FINGERPRINT\n", stderr);
            return 2;
        }
        const QString address = QString::fromLocal8Bit(argv[2]);
        // Parsed here just to refuse a malformed address; the session is given the text itself.
        if (!ServerAddress::parse(address)) {
            std::fprintf(stderr, "quiz: %s: not a server's address, HOST:PORT#FINGERPRINT\n",
                         argv[2]);
            TApplication::showError(ClassroomTexts::badServerAddress(address));
            return 2;
        }
        ClassroomSession::useServer(address);
        first = 3;
    }
    if (argc - first > 1) {
        std::fputs("usage: quiz [--server HOST:PORT#FINGERPRINT] [FOLDER | FILE]\n", stderr);
        return 2;
    }
    if (argc - first == 1) {
        const std::string error = enterStartFolder(argv[first]);
        // An empty string means the folder was entered.
        if (!error.empty()) {
            std::fprintf(stderr, "quiz: %s\n", error.c_str());
            TApplication::showError(QString::fromLocal8Bit(error));
            return 2;
        }
    }
    ClassroomSession::endTestsOnExit();
    ClassroomSession::deliverLeftovers();
    // Declared after app, so it is destroyed before it, as Qt requires of widgets.
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
