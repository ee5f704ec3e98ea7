/*
 * Runs the results command of quiz-file on a small folder and checks its exit code, both output
 * streams and the files it writes. The fixture fills the folder r before each test with one
 * readable attempt and two files that only cause warnings, so a good run over r gives kHeader
 * followed by kAnnaRow. Reports made by the program are tracked by name, so that ScratchFiles
 * removes them along with its own files.
 */
#include "QuizFileRun.h"
#include "ResultSamples.h"
#include "ScratchFiles.h"

#include <QJsonArray>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// quiz-file results, the real program, run in the test's folder.
namespace {

using namespace ResultSamples;

// The bytes EF BB BF are the UTF-8 byte order mark, and lines end in CR LF; both are part of the
// exact comparisons below.
const std::string kHeader = "\xef\xbb\xbf"
                            "started,student,class,subject,file,right,wrong,grade,end,host\r\n";
// The attempt has one question answered with option 2, the right one, hence right 1 and wrong 0.
const std::string kAnnaRow =
    "2026-12-25T06:15:00Z,Anna,7A,Informatics,1.dat,1,0,5,finished,pc-1\r\n";

class ResultsCommandTest : public testing::Test {
  protected:
    // A results folder with one attempt, a broken file and a foreign one.
    void SetUp() override {
        files.makeFolder("r");
        files.write("r/anna.json",
                    bytesOf(attempt("Anna", "2026-12-25T06:15:00Z", "5", {question(1, 2)})));
        // The text stops after a comma with the object still open, which is reported as broken
        // JSON with a line number.
        files.write("r/cut.json", "{\"student\": \"Boris\",");
        // This one is valid JSON but has no student, so its warning names the field and carries no
        // line number.
        files.write("r/other.json", "{\"name\": \"quiz\"}");
    }

    ScratchFiles files;
};

TEST_F(ResultsCommandTest, HelpShowsTheCommand) {
    const Outcome run = quizFile({"results", "r", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("\n       quiz-file results [--force] [--csv CSV] [--html HTML] "
                           "FOLDER...\n"),
              std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST_F(ResultsCommandTest, WrongCommandLineExits2WithWhatIsWrong) {
    struct Case {
        QStringList arguments;
        const char *message;
    };
    const Case cases[] = {
        {{"results"}, "results needs a FOLDER"},
        {{"results", "r", "--csv"}, "--csv needs a FILE"},
        {{"results", "r", "--html="}, "--html needs a FILE"},
        {{"results", "r", "--as", "1.dat"}, "unknown option '--as' for results"},
        {{"results", "--csv", "x", "--html=x", "r"}, "--csv and --html name the same file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = quizFile(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("quiz-file: ") + c.message +
                               "\nTry 'quiz-file --help' for more information.\n");
    }
    // The last case names x for both reports, and the run has to fail before it creates that file.
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(ResultsCommandTest, WithoutAReportFileTheTablePrintsAndFilesLeftOutAreWarnings) {
    const Outcome run = quizFile({"results", "r"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kHeader + kAnnaRow);
    EXPECT_EQ(run.err, "r/cut.json:1: warning: not valid JSON: unterminated object\n"
                       "r/other.json: warning: not a result file: no field 'student'\n");
}

TEST_F(ResultsCommandTest, WritesEachReportAndReplacesOnlyWithForce) {
    // Tracking only records a name, so it can come before the program makes the file.
    files.track("table.csv");
    files.track("report.html");
    const Outcome written = quizFile({"results", "--csv", "table.csv", "--html=report.html", "r"});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(contentOf("table.csv"), kHeader + kAnnaRow);
    // A search back from position 0 can match only at the very start, so this checks how the page
    // begins.
    EXPECT_EQ(contentOf("report.html").rfind("<!DOCTYPE html>\n", 0), 0u);

    // The changed content tells the runs apart: a refused run must leave it, and a run with
    // --force must put the table back.
    files.write("table.csv", "kept\n");
    const Outcome refused = quizFile({"results", "r", "--html", "report.html", "--csv=table.csv"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "quiz-file: table.csv: the file exists: give --force to replace it\n");
    EXPECT_EQ(contentOf("table.csv"), "kept\n");
    EXPECT_EQ(quizFile({"results", "--force", "r", "--csv", "table.csv"}).exitCode, 0);
    EXPECT_EQ(contentOf("table.csv"), kHeader + kAnnaRow);
    // The three entries are the folder r and the two reports; a temporary file left behind by a
    // run would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3);
}

TEST_F(ResultsCommandTest, AFolderThatCannotBeReadExits2AndWritesNothing) {
    files.makeFolder("empty");
    // The folder r is readable, yet one missing folder must stop the whole run before the table is
    // written.
    const Outcome run = quizFile({"results", "r", "missing", "--csv", "table.csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "quiz-file: missing: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists("table.csv"));

    // A folder without results is not a failure: the header still goes to the output, and the note
    // goes to the error stream.
    const Outcome none = quizFile({"results", "empty"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, kHeader);
    EXPECT_EQ(none.err, "quiz-file: no result files in the folders given\n");
}

} // namespace
