/*
 * Runs the quiz-file program's results command on small folders of result files and checks its
 * exit code, the table on standard output, the messages on standard error and the report files.
 * Before a test the fixture fills the folder r with one readable attempt and two files to be left
 * out; the test adds what its case needs. The expected table is put together from kHeader and
 * annaRow, so a change to the columns must be made in both.
 */
#include "QuizFileRun.h"
#include "ResultSamples.h"
#include "ScratchFiles.h"

#include <QDateTime>
#include <QJsonArray>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

// quiz-file results, the real program, run in the test's folder.
namespace {

using namespace ResultSamples;

// The table opens with the UTF-8 byte order mark and ends its lines with CR LF; the comparisons
// are byte for byte, so both belong to the expected text.
const std::string kHeader = "\xef\xbb\xbf\"Started\",\"Student\",\"Class\",\"Attempt\","
                            "\"Subject\",\"File\",\"Right\",\"Wrong\",\"Grade\",\"End\","
                            "\"Computer\",\"Login\",\"Answers\",\"To check\"\r\n";

// The login the test runs under, as the owner of the files it writes.
QString login() { return QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name); }

// The row of Anna's attempt in the table, the test's time zone UTC.
std::string annaRow() {
    // The login is filled in at run time because it depends on the account running the tests. The
    // answers field reads question 1, option 2, right; the empty last field means that the review
    // flagged nothing.
    return "\"2026-12-25 06:15 +00:00\",\"Anna\",\"7A\",\"1\",\"Informatics\",\"1.dat\",\"1\","
           "\"0\",\"5\",\"finished\",\"pc-1\",\"" +
           login().toStdString() + "\",\"1: 2 \xe2\x9c\x93\",\"\"\r\n";
}

// A clean attempt of the test's own login, ended just now, as the quiz writes it.
QJsonObject cleanAttempt(const QString &student, const QJsonArray &questions) {
    QJsonObject object = attempt(student, "2026-12-25T06:15:00Z", "5", questions);
    // The login named must be that of the file's owner on disk, or the row would gain a flag and
    // annaRow would no longer match.
    object["user"] = login();
    // The end must lie close to the moment the file is written: a file changed long after its
    // attempt's end is flagged too.
    object["ended"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    return object;
}

class ResultsCommandTest : public testing::Test {
  protected:
    // A results folder with one attempt, a broken file and a foreign one.
    void SetUp() override {
        files.makeFolder("r");
        ::setenv("TZ", "UTC", 1);
        files.write("r/anna.json", bytesOf(cleanAttempt("Anna", {question(1, 2)})));
        // Cut off inside the object on its first line, hence the :1: in the warning expected for
        // it.
        files.write("r/cut.json", "{\"student\": \"Boris\",");
        // Valid JSON without the field student: its warning differs from that of a broken file and
        // has no line number.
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
    // An empty value after --html= counts as no value. The last case gives x once after a space
    // and once after an equals sign, and it must still be seen as one file.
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
    // The command line is refused before a report is begun, so the file of the last case must not
    // appear.
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(ResultsCommandTest, WithoutAReportFileTheTablePrintsAndFilesLeftOutAreWarnings) {
    const Outcome run = quizFile({"results", "r"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kHeader + annaRow());
    EXPECT_EQ(run.err, "r/cut.json:1: warning: not valid JSON: unterminated object\n"
                       "r/other.json: warning: not a result file: no field 'student'\n");
}

TEST_F(ResultsCommandTest, WritesEachReportAndReplacesOnlyWithForce) {
    files.track("table.csv");
    files.track("report.html");
    const Outcome written = quizFile({"results", "--csv", "table.csv", "--html=report.html", "r"});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.out, "");
    // After the folder's warnings, what was written.
    const std::string done = "table.csv: written: the report of 1 attempt\n"
                             "report.html: written: the report of 1 attempt\n";
    // Without this check a shorter output would make the unsigned subtraction below wrap round and
    // substr throw.
    ASSERT_GE(written.err.size(), done.size());
    EXPECT_EQ(written.err.substr(written.err.size() - done.size()), done);
    EXPECT_EQ(contentOf("table.csv"), kHeader + annaRow());
    // A backward search from position 0 can match only at the very start of the page.
    EXPECT_EQ(contentOf("report.html").rfind("<!DOCTYPE html>\n", 0), 0u);

    files.write("table.csv", "kept\n");
    const Outcome refused = quizFile({"results", "r", "--html", "report.html", "--csv=table.csv"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "quiz-file: table.csv: the file exists: give --force to replace it\n");
    EXPECT_EQ(contentOf("table.csv"), "kept\n");
    EXPECT_EQ(quizFile({"results", "--force", "r", "--csv", "table.csv"}).exitCode, 0);
    EXPECT_EQ(contentOf("table.csv"), kHeader + annaRow());
    // The folder r and the two reports: no temporary or spare file may stay behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3);
}

TEST_F(ResultsCommandTest, AFolderThatCannotBeReadExits2AndWritesNothing) {
    files.makeFolder("empty");
    const Outcome run = quizFile({"results", "r", "missing", "--csv", "table.csv"});
    EXPECT_EQ(run.exitCode, 2);
    // One folder that cannot be read fails the whole run, and not even the warnings about the
    // files in r come out.
    EXPECT_EQ(run.err, "quiz-file: missing: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists("table.csv"));

    const Outcome none = quizFile({"results", "empty"});
    // An empty folder is no error: the table is its header alone, and the note goes to standard
    // error, apart from the table.
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, kHeader);
    EXPECT_EQ(none.err, "quiz-file: no result files in the folders given\n");
}

// A file's name or a student's name that holds control characters could
// erase the warning above it or fake a line of output: they reach the
// terminal written out.
TEST_F(ResultsCommandTest, ControlCharactersReachTheTerminalWrittenOut) {
    files.makeFolder("c");
    files.write("c/erase\x1b[1A\x1b[2K\r.json", "{");
    // Option 1 is wrong while the grade stays 5, so the review flags the file and the forged name
    // gets into a warning as well as into the table.
    QJsonObject forged = cleanAttempt("Eve\nr/anna.json: checked, all right", {question(1, 1)});
    forged["grade"] = "5";
    files.write("c/fake\nquiz-file: done.json", bytesOf(forged));
    const Outcome run = quizFile({"results", "c"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "c/erase\\x1B[1A\\x1B[2K\\x0D.json:1: warning: not valid JSON: unterminated object\n"
              "c/fake\\x0Aquiz-file: done.json: warning: Eve\\x0Ar/anna.json: checked, all right "
              "(7A): the file gives right 0, wrong 1, grade \"5\", but its answers give right 0, "
              "wrong 1, grade \"2\"; the report shows what its answers give\n");
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_NE(run.out.find("\"Eve\\x0Ar/anna.json: checked, all right\""), std::string::npos);
}

// Flagged in the page's section of its own, as on standard error.
TEST_F(ResultsCommandTest, TheFlaggedFilesHaveASectionOfTheirOwn) {
    QJsonObject again = cleanAttempt("Anna", {question(1, 1)});
    // The later start makes this Anna's second attempt, after the one from SetUp.
    again["started"] = "2026-12-25T07:00:00Z";
    again["user"] = "someone-else";
    files.write("r/anna-2.json", bytesOf(again));
    files.track("report.html");
    const Outcome run = quizFile({"results", "r", "--html", "report.html"});
    EXPECT_EQ(run.exitCode, 0);
    // The wrong answer under a grade of 5 brings a flag of its own, so only these two lines are
    // looked for, together and in this order.
    const std::string flags =
        "r/anna-2.json: warning: Anna (7A): the file belongs to the login " +
        login().toStdString() +
        ", but it names the login someone-else\n"
        "r/anna-2.json: warning: Anna (7A): attempt 2 of 2 at 1.dat by this student\n";
    EXPECT_NE(run.err.find(flags), std::string::npos) << run.err;
    const std::string page = contentOf("report.html");
    const std::size_t section = page.find("<h2 id=\"check\">To check</h2>");
    ASSERT_NE(section, std::string::npos);
    EXPECT_NE(page.find("<td>r/anna-2.json</td><td>Anna (7A)</td><td>attempt 2 of 2 at 1.dat by "
                        "this student</td>",
                        section),
              std::string::npos);
    EXPECT_LT(section, page.find("<h2>Grades</h2>"));
}

} // namespace
