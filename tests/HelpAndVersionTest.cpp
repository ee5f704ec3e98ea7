/*
 * Runs each real program with help and version options and checks exit status 0, an empty standard
 * error, and how standard output begins and ends. The test walks a table of cases, and each one
 * goes through runWithoutDisplay, which strips the display settings from a copy of this process's
 * environment before starting the program.
 */
#include "ProgramRun.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

// Each real program's --help and --version, as GNU programs answer them: on
// standard output, status 0, with no display to connect to and no window.
namespace {

ProgramRun runWithoutDisplay(const QString &program, const QStringList &arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since a value such as offscreen inherited from the test run would
    // let a program that starts its GUI first pass unnoticed.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    // LC_ALL overrides LANG and the other LC_ variables, so the expected English text does not
    // depend on the machine's locale.
    environment.insert("LC_ALL", "C.UTF-8");
    return runProgram(program, arguments, {}, environment);
}

TEST(HelpAndVersionTest, EachProgramAnswersWithoutADisplay) {
    const std::string guide = "/doc/quiz/question-files.html\n";
    const std::string quizUsage = "Usage: quiz [--server HOST:PORT#FINGERPRINT] [FOLDER | FILE]\n";
    struct Case {
        const char *program;
        QStringList arguments;
        std::string start; // what standard output starts with
        std::string end;   // and ends with
    };
    // An empty end matches whatever the output ends with. With --version before --help, the
    // version is what must be printed.
    const Case cases[] = {
        {QUIZ, {"--help"}, quizUsage, guide},
        {QUIZ, {"missing", "--help"}, quizUsage, guide},
        {QUIZ, {"--version"}, "quiz " PROJECT_VERSION "\n", ""},
        {QUIZ, {"--version", "--help"}, "quiz " PROJECT_VERSION "\n", ""},
        {ADDER, {"--help"}, "Usage: adder\n", "it.\n"},
        {ADDER, {"--version"}, "adder " PROJECT_VERSION "\n", ""},
        {QUIZ_FILE, {"-h"}, "Usage: quiz-file check ", guide},
        {QUIZ_FILE, {"--version"}, "quiz-file (quiz) " PROJECT_VERSION "\n", ""},
        {QUIZ_TEACHER, {"--help"}, "Usage: quiz-teacher [FOLDER]\n", "is given.\n"},
        {QUIZ_TEACHER, {"--version"}, "quiz-teacher " PROJECT_VERSION "\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments.join(' ').toStdString());
        const ProgramRun run = runWithoutDisplay(c.program, c.arguments);
        const std::string out = run.out.toStdString();
        EXPECT_EQ(run.exitCode, 0);
        // Searching backwards from position 0 can only match at index 0, so this is a prefix test.
        EXPECT_EQ(out.rfind(c.start, 0), 0u) << out;
        // The size is compared first because the unsigned subtraction would wrap on shorter output
        // and compare would then throw.
        EXPECT_TRUE(out.size() >= c.end.size() &&
                    out.compare(out.size() - c.end.size(), c.end.size(), c.end) == 0)
            << out;
        EXPECT_EQ(run.err.toStdString(), "");
    }
}

} // namespace
