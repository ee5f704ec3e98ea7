#include "ProgramRun.h"
#include "ScratchFiles.h"
#include "core/QuizIni.h"
#include "window/ClassroomTexts.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A quiz.ini's findings worded by the quiz's error box and by quiz-file check
// in Russian: the same text for the same finding, from one definition.
namespace {

using Findings = std::vector<std::pair<std::string, std::string>>; // line ("" for none), text

// "строка 3: текст;" of the box, each line after the first and before the last.
Findings boxFindings(const QString &box) {
    Findings findings;
    const QStringList lines = box.split(u'\n');
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QString line = lines[i];
        line.chop(1); // ";"
        const QString prefix = QStringLiteral("строка ");
        if (line.startsWith(prefix)) {
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            findings.emplace_back(line.mid(prefix.size(), colon - prefix.size()).toStdString(),
                                  line.mid(colon + 2).toStdString());
        } else {
            findings.emplace_back("", line.toStdString());
        }
    }
    return findings;
}

// "quiz.ini:3: error: текст" on standard output, "quiz-file: quiz.ini: текст"
// on standard error for a file that is not checked at all.
Findings checkFindings(const std::string &out, const std::string &err) {
    Findings findings;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = out.substr(start, end - start);
        const std::size_t lineStart = line.find(':') + 1;
        const std::size_t lineEnd = line.find(':', lineStart);
        const std::string marker = ": error: ";
        findings.emplace_back(line.substr(lineStart, lineEnd - lineStart),
                              line.substr(line.find(marker) + marker.size()));
    }
    const std::string prefix = "quiz-file: quiz.ini: ";
    if (err.rfind(prefix, 0) == 0)
        findings.emplace_back("", err.substr(prefix.size(), err.size() - prefix.size() - 1));
    return findings;
}

TEST(QuizIniWordingTest, TheQuizAndQuizFileWordAFindingAlike) {
    // clang-format off
    const std::string cases[] = {
        "[test]\nask_nmae = true\n",                 // unknown key
        "review = true\n",                           // outside [test]
        "[test]\ndraw = 0\ntime_limit = 0,5\n",      // not a whole number; a comma
        "[test]\nreview\n",                          // not key = value
        "[test]\n\xff = 1\n",                        // not UTF-8
        "[test]\nreview = true\nreview = false\n",   // given twice
        "[test]\nresults =\n",                       // no value
        "[test]\nask_name = yes\n",                  // not true or false
        "[test]\ntime_limit = 2000\n",               // not minutes
        "[test]\nresults = @Variant(\\0\\0\\0\\x7f)\n", // not text
        "[test]\n" + std::string(QuizIni::kMaxBytes, ';') + "\n", // too large
    };
    // clang-format on
    QProcessEnvironment russian = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        russian.remove(QString::fromLatin1(name));
    russian.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    for (const std::string &text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        ScratchFiles files;
        files.write("quiz.ini", text);
        const QuizIni ini = QuizIni::read("quiz.ini");
        ASSERT_FALSE(ini.isValid());
        const Findings box =
            boxFindings(ClassroomTexts::settingsError(QStringLiteral("quiz.ini"), ini.findings()));
        const ProgramRun run = runProgram(
            QUIZ_FILE, {QStringLiteral("check"), QStringLiteral("quiz.ini")}, {}, russian);
        const Findings check = checkFindings(run.out.toStdString(), run.err.toStdString());
        EXPECT_EQ(box, check);
        ASSERT_FALSE(box.empty());
        EXPECT_NE(box[0].second.find("\xd0"), std::string::npos)
            << "not Russian: " << box[0].second;
    }
}

} // namespace
