/*
 * Runs the quiz-file program under chosen locale variables and compares what it prints with an
 * English run of the same command. Each test writes its input through the fixture, quizFile
 * prepares the environment and collects the outcome, and linesOf and findingParts cut the output
 * so that the fixed form and the translated text can be judged apart. Two tests run a lone copy of
 * the program from another folder to see how it copes without its companion files.
 */
#include "ProgramRun.h"
#include "ScratchFiles.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The real quiz-file program in the user's language: its messages follow the
// locale, and a finding keeps its form FILE:LINE: error|warning: TEXT, only the
// text after those two words translated.
namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// quiz-file run with the locale variables given and no other.
Outcome quizFile(const QString &program, const QStringList &locale, const QStringList &arguments) {
    // The rest of the system environment is kept; only the locale variables are dropped, so the
    // machine's own language cannot decide a result.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so removing entries does not disturb the loop.
    for (const QString &name : environment.keys())
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANG") ||
            name == QLatin1String("LANGUAGE"))
            environment.remove(name);
    // Splits at the first '=' only: "LC_ALL=C.UTF-8" gives the name LC_ALL and the value C.UTF-8,
    // and a later '=' would stay in the value.
    for (const QString &setting : locale)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    const ProgramRun run = runProgram(program, arguments, {}, environment);
    return {run.exitCode, run.out.toStdString(), run.err.toStdString()};
}

Outcome quizFile(const QStringList &locale, const QStringList &arguments) {
    return quizFile(QUIZ_FILE, locale, arguments);
}

// Only text ended by a newline counts as a line: "a\nb" gives just "a", and empty text gives no
// lines.
std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A line's part up to and with "error: " or "warning: ", and the text after it.
std::pair<std::string, std::string> findingParts(const std::string &line) {
    // For "1.dat:6: error: X" the word is found at 7 and is 9 long, so the form is the first 16
    // characters and the text is "X".
    for (const char *word : {": error: ", ": warning: "}) {
        const std::size_t at = line.find(word);
        if (at != std::string::npos) {
            const std::size_t end = at + std::char_traits<char>::length(word);
            return {line.substr(0, end), line.substr(end)};
        }
    }
    // With an empty form, the whole line is compared as text.
    return {"", line};
}

// In UTF-8 the Russian letters start with byte D0 or D1, so looking for either is enough.
bool hasCyrillic(const std::string &text) {
    return text.find('\xd0') != std::string::npos || text.find('\xd1') != std::string::npos;
}

const QStringList kEnglish = {"LANG=C.UTF-8"};

// A question file with a known error: the answer names no option.
const char *const kWrongAnswer = "1\nQ\na\nb\notvet\n5\n";
// Classroom settings with a known error: a key the quiz does not know.
const char *const kUnknownKey = "[test]\nshuffle = yes\n";

class QuizFileLanguageTest : public testing::Test {
  protected:
    ScratchFiles files;
};

TEST_F(QuizFileLanguageTest, FindingsAndErrorsFollowTheLocale) {
    files.write("1.dat", kWrongAnswer);
    files.write("bank.txt", kWrongAnswer);
    files.write("quiz.ini", kUnknownKey);
    struct Case {
        const char *name;
        QStringList locale;
        bool russian;
    };
    // The rows pin the order of precedence: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, except
    // that a C or POSIX locale makes LANGUAGE ignored. In a LANGUAGE list the first usable
    // language wins, so "en:ru" stays English while "fr:ru" falls through to Russian.
    const Case cases[] = {
        {"LANG Russian", {"LANG=ru_RU.UTF-8"}, true},
        {"LC_MESSAGES Russian, LANG C", {"LANG=C.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}, true},
        {"LC_ALL Russian, LANG C", {"LANG=C.UTF-8", "LC_ALL=ru_RU.UTF-8"}, true},
        {"LC_ALL C, LANG Russian", {"LANG=ru_RU.UTF-8", "LC_ALL=C.UTF-8"}, false},
        {"LC_MESSAGES C, LANG Russian", {"LANG=ru_RU.UTF-8", "LC_MESSAGES=C.UTF-8"}, false},
        {"LANG English", {"LANG=en_US.UTF-8"}, false},
        {"no locale at all", {}, false},
        {"LANGUAGE Russian, LANG English", {"LANG=en_US.UTF-8", "LANGUAGE=ru"}, true},
        {"LANGUAGE English then Russian", {"LANG=ru_RU.UTF-8", "LANGUAGE=en:ru"}, false},
        {"LANGUAGE French then Russian", {"LANG=fr_FR.UTF-8", "LANGUAGE=fr:ru"}, true},
        {"LANGUAGE Russian, LANG C", {"LANG=C.UTF-8", "LANGUAGE=ru"}, false},
        {"LANGUAGE Russian, LC_ALL POSIX",
         {"LANG=ru_RU.UTF-8", "LC_ALL=POSIX", "LANGUAGE=ru"},
         false},
    };
    const QStringList commands[] = {
        {"check", "1.dat"},
        {"check", "quiz.ini"},
        {"check", "bank.txt"},
        {"lint", "1.dat"},
    };
    for (const QStringList &command : commands) {
        const Outcome english = quizFile(kEnglish, command);
        const std::vector<std::string> englishLines = linesOf(english.out + english.err);
        // Without output to compare, the line checks below would pass without testing anything.
        ASSERT_FALSE(englishLines.empty());
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + command.join(' ').toStdString());
            const Outcome run = quizFile(c.locale, command);
            EXPECT_EQ(run.exitCode, english.exitCode);
            const std::vector<std::string> lines = linesOf(run.out + run.err);
            // Must be an ASSERT, since the loop uses the same index for both lists.
            ASSERT_EQ(lines.size(), englishLines.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto [form, text] = findingParts(lines[i]);
                const auto [englishForm, englishText] = findingParts(englishLines[i]);
                EXPECT_EQ(form, englishForm);
                if (c.russian) {
                    // Checked for each line, so a single message left in English fails the case.
                    EXPECT_NE(text, englishText);
                    EXPECT_TRUE(hasCyrillic(text)) << text;
                } else {
                    EXPECT_EQ(text, englishText);
                }
            }
        }
    }
}

TEST_F(QuizFileLanguageTest, FindingKeepsItsFormInRussian) {
    files.write("1.dat", kWrongAnswer);
    const Outcome run = quizFile({"LANG=ru_RU.UTF-8"}, {"check", "1.dat"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.rfind("1.dat:6: error: ", 0), 0u) << run.out;
}

TEST_F(QuizFileLanguageTest, HelpInRussianNamesTheGuide) {
    const Outcome english = quizFile(kEnglish, {"--help"});
    const Outcome russian = quizFile({"LANG=ru_RU.UTF-8"}, {"--help"});
    EXPECT_EQ(russian.exitCode, 0);
    EXPECT_EQ(russian.out.rfind("Использование: quiz-file check", 0), 0u) << russian.out;
    // The guide's path must end the help in both languages.
    for (const Outcome *run : {&english, &russian}) {
        const std::vector<std::string> lines = linesOf(run->out);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("/doc/quiz/question-files.html"), std::string::npos)
            << lines.back();
    }
}

// A program whose translation is not where it looks stays in English.
TEST_F(QuizFileLanguageTest, MissingTranslationLeavesEnglish) {
    files.makeFolder("bin");
    files.track("bin/quiz-file");
    // Only the executable is copied, so whatever it looks for relative to its own place is absent.
    std::filesystem::copy_file(QUIZ_FILE, "bin/quiz-file");
    const Outcome english = quizFile(kEnglish, {"lint"});
    const Outcome run = quizFile("bin/quiz-file", {"LANG=ru_RU.UTF-8"}, {"lint"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, english.err);
}

// A program whose font module is not where it looks checks all else, and says
// on standard error that the texts the window cuts are not found.
TEST_F(QuizFileLanguageTest, MissingFontModuleLeavesOnlyTheCutsUnchecked) {
    files.makeFolder("bin");
    files.track("bin/quiz-file");
    std::filesystem::copy_file(QUIZ_FILE, "bin/quiz-file");
    files.write("1.dat", "1\n" + std::string(300, 'W') + "\na\nb\notvet\n7\n");
    // The run from the usual place proves that the warning does appear, so its absence below means
    // something.
    const Outcome whole = quizFile(kEnglish, {"check", "1.dat"});
    EXPECT_NE(whole.out.find("1.dat:2: warning: "), std::string::npos) << whole.out;
    const Outcome run = quizFile("bin/quiz-file", kEnglish, {"check", "1.dat"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.find("1.dat:2: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1.dat:6: error: "), std::string::npos) << run.out;
    EXPECT_EQ(run.err.rfind("quiz-file: the quiz window's font cannot be measured (", 0), 0u)
        << run.err;
}

} // namespace
