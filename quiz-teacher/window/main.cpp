// quiz-teacher [FOLDER]: the teacher's window over a test folder.
#include "platform/core/HelpAndVersion.h"
#include "teacher/window/DeferredIconStyle.h"
#include "teacher/window/TeacherLanguage.h"
#include "teacher/window/TeacherWindow.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {
constexpr const char *kUsage =
    "Usage: quiz-teacher [FOLDER]\n"
    "The teacher's window over a test folder of the quiz: its question files\n"
    "\"1.dat\" and \"02.dat\" edited and checked as the quiz reads them, its quiz.ini\n"
    "as a form, the lesson's results as they come in and the results' report.\n"
    "Without FOLDER it opens the folder opened last.\n"
    "\n"
    "      --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status: 0 when the window was closed, 2 when more than one argument is given.\n";
} // namespace

int main(int argc, char **argv) {
    // Runs before QApplication is constructed, so --help and --version answer even where no
    // display can be opened; an empty result lets the start go on.
    if (const auto status =
            answerHelpOrVersion(argc, argv, kUsage, "quiz-teacher " QUIZ_TEACHER_VERSION "\n"))
        return *status;
    QApplication app(argc, argv);
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new DeferredIconStyle);
    QApplication::setOrganizationName(QStringLiteral("quiz"));
    QApplication::setApplicationName(QStringLiteral("quiz-teacher"));
    const QString id = QStringLiteral("org.quizandadder.QuizTeacher");
    QGuiApplication::setDesktopFileName(id);
    installTeacherLanguage();
    // Counted only now because QApplication has taken Qt's own options out of argc and argv:
    // "quiz-teacher -platform offscreen tests" starts with argc 4 and arrives here with 2.
    if (argc > 2) {
        std::fputs("usage: quiz-teacher [FOLDER]\n", stderr);
        return 2;
    }
    TeacherWindow window;
    const QStringList recent = TeacherWindow::recentFolders();
    // An argument wins over the remembered folder, which is tried only while it still exists. The
    // result of openFolder is not used: the window comes up even when the folder could not be
    // opened.
    if (argc == 2)
        window.openFolder(QString::fromLocal8Bit(argv[1]));
    else if (!recent.isEmpty() && QDir(recent.front()).exists())
        window.openFolder(recent.front());
    window.show();
    return app.exec();
}
