/*
 * Checks how one result file is read from JSON into an Attempt, and how folders of such files are
 * gathered, sorted and reported on. The tests of ResultFile start from sample(), change a field
 * where needed, and compare the problem's text and line. The tests of ResultFiles fill scratch
 * folders, add them with addFolder and then call read(), which returns the attempts in order and
 * writes a warning to the stream for what it could not use.
 */
#include "core/ResultFile.h"
#include "ResultSamples.h"
#include "ScratchFiles.h"
#include "TextLines.h"
#include "results/ResultFiles.h"
#include "results/ResultProblemText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ResultSamples;

// Three questions in the order asked, which is not that of their numbers: 3 answered with option
// 2, 1 with option 1, and 2 not answered. Option 2 is the right one for the first of them.
QJsonObject sample() {
    return attempt("Anna", "2026-12-25T09:15:00+03:00", "4",
                   QJsonArray{question(3, 2), question(1, 1), question(2, std::nullopt)});
}

TEST(ResultFileTest, ReadsWhatAReportNeeds) {
    Attempt read;
    ResultFile reader;
    ASSERT_TRUE(reader.read(bytesOf(sample()), read))
        << resultProblemText(reader.problem()).toStdString();
    EXPECT_EQ(read.student, "Anna");
    EXPECT_EQ(read.className, "7A");
    EXPECT_EQ(read.subject, "Informatics");
    EXPECT_EQ(read.file, "1.dat");
    // The text is kept as the file has it, offset included. The number below is the same moment in
    // milliseconds since 1970 in UTC, which lets attempts from different zones be compared.
    EXPECT_EQ(read.started, "2026-12-25T09:15:00+03:00");
    EXPECT_EQ(read.startedUtcMs, 1798179300000); // 06:15 UTC
    EXPECT_EQ(read.end, "finished");
    EXPECT_EQ(read.host, "pc-1");
    EXPECT_EQ(read.right, 1);
    // The question without an answer is among the two wrong ones.
    EXPECT_EQ(read.wrong, 2);
    EXPECT_EQ(read.grade, "4");
    ASSERT_EQ(read.questions.size(), 3u);
    const AskedQuestion &first = read.questions[0];
    EXPECT_EQ(first.number, 3);
    EXPECT_EQ(first.chosen, 2);
    EXPECT_EQ(first.chosenText, "two");
    EXPECT_EQ(first.rightOption, 2);
    EXPECT_TRUE(first.right);
    EXPECT_EQ(read.questions[1].chosen, 1);
    EXPECT_EQ(read.questions[1].chosenText, "one");
    EXPECT_FALSE(read.questions[1].right);
    // A question without an answer is told by the empty optional; its text is then empty as well.
    EXPECT_EQ(read.questions[2].chosen, std::nullopt);
    EXPECT_EQ(read.questions[2].chosenText, "");
}

// The quiz writes null where the answer line names no option: nothing the
// student chooses grades right there.
TEST(ResultFileTest, AQuestionWithNoRightOptionIsRead) {
    QJsonObject object = sample();
    // toArray() and toObject() return copies, so the changed question has to be put back into the
    // array and the array into the object.
    QJsonArray questions = object["questions"].toArray();
    QJsonObject second = questions[1].toObject();
    second["right_option"] = QJsonValue(QJsonValue::Null);
    questions[1] = second;
    object["questions"] = questions;
    Attempt read;
    ResultFile reader;
    ASSERT_TRUE(reader.read(bytesOf(object), read))
        << resultProblemText(reader.problem()).toStdString();
    EXPECT_EQ(read.questions[1].rightOption, std::nullopt);
    // A missing right option is accepted as data and is not a reason to refuse the file.
    EXPECT_FALSE(read.questions[1].right);
}

TEST(ResultFileTest, AFileThatIsNotAResultSaysWhy) {
    using Change = std::function<void(QJsonObject &)>;
    // Makes a change that sets one field of the attempt. The name and the value are captured by
    // copy, because the change runs in the loop below, long after the value passed here is gone.
    const auto set = [](const char *name, const QJsonValue &value) {
        return [=](QJsonObject &o) { o[name] = value; };
    };
    // Does the same to a field of the second question. The messages therefore say "question 2 of
    // the list", which is its place counted from 1 and not its number, which is 1 in the sample.
    const auto setQuestion = [](const char *name, const QJsonValue &value) {
        return [=](QJsonObject &o) {
            QJsonArray questions = o["questions"].toArray();
            QJsonObject second = questions[1].toObject();
            second[name] = value;
            questions[1] = second;
            o["questions"] = questions;
        };
    };
    struct Case {
        Change change;
        const char *problem;
    };
    // Each row spoils one thing, so the message can come from that alone. A fraction, a negative
    // number and 3e9, which is more than a 32-bit int holds, are refused with the same words.
    const Case cases[] = {
        {[](QJsonObject &o) { o.remove("student"); }, "not a result file: no field 'student'"},
        {set("class", 7), "not a result file: 'class' is not text"},
        {set("right", -1), "not a result file: 'right' is not a whole number from 0"},
        {set("wrong", 1.5), "not a result file: 'wrong' is not a whole number from 0"},
        {set("wrong", 3e9), "not a result file: 'wrong' is not a whole number from 0"},
        {set("questions", QJsonObject{}), "not a result file: 'questions' is not a list"},
        {set("started", "2026-12-25T09:15:00"),
         "not a result file: 'started' is not an ISO 8601 time with its UTC offset"},
        {set("started", "yesterday"),
         "not a result file: 'started' is not an ISO 8601 time with its UTC offset"},
        {set("end", "aborted"), "not a result file: 'end' is not finished, time, closed or killed"},
        {setQuestion("number", 0),
         "not a result file: question 2 of the list: 'number' is not a whole number from 1"},
        {setQuestion("chosen", "2"), "not a result file: question 2 of the list: 'chosen' is "
                                     "neither a whole number from 1 nor null"},
        {setQuestion("chosen", 4),
         "not a result file: question 2 of the list: 'chosen' is not one of its options"},
        {setQuestion("right_option", 5),
         "not a result file: question 2 of the list: 'right_option' is not one of its options"},
        {setQuestion("order", QJsonArray{1, 2}),
         "not a result file: question 2 of the list: 'options' and 'order' differ in length"},
        {setQuestion("order", QJsonArray{1, 2, "3"}), "not a result file: question 2 of the "
                                                      "list: 'order' holds something other than "
                                                      "a whole number from 1"},
        {setQuestion("options", QJsonArray{"a", 2, "c"}),
         "not a result file: question 2 of the list: an option is not text"},
        {setQuestion("right", "yes"),
         "not a result file: question 2 of the list: 'right' is not true or false"},
        {[](QJsonObject &o) { o["questions"] = QJsonArray{1}; },
         "not a result file: question 1 of the list: not an object"},
    };
    for (const Case &c : cases) {
        // A new sample for each row, so that the changes do not add up.
        QJsonObject object = sample();
        c.change(object);
        SCOPED_TRACE(c.problem);
        Attempt read;
        ResultFile reader;
        EXPECT_FALSE(reader.read(bytesOf(object), read));
        EXPECT_EQ(resultProblemText(reader.problem()).toStdString(), c.problem);
        // The JSON itself is valid in these rows, so there is no line to name; 0 stands for that.
        EXPECT_EQ(reader.problem().line, 0u);
    }
}

TEST(ResultFileTest, BrokenJsonIsNamedAtItsLine) {
    struct Case {
        std::string bytes;
        // Counted from 1, or 0 where the text parses but is not a result.
        std::uint64_t line;
        const char *problem;
    };
    const Case cases[] = {
        {"", 1, "not valid JSON: illegal value"},
        {"{\n\"student\": \"Anna\",\n", 3, "not valid JSON: unterminated object"},
        {"{\n\"student\": \"\xff\"}", 2, "not valid JSON: invalid UTF8 string"},
        {"[1, 2]", 0, "not a result file: not a JSON object"},
        {"\"text\"", 1, "not valid JSON: illegal value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        Attempt read;
        ResultFile reader;
        EXPECT_FALSE(reader.read(c.bytes, read));
        EXPECT_EQ(resultProblemText(reader.problem()).toStdString(), c.problem);
        EXPECT_EQ(reader.problem().line, c.line);
    }
}

class ResultFilesTest : public testing::Test {
  protected:
    // Keeps the order of the attempts, so one comparison checks both which files were read and how
    // they were sorted.
    std::vector<std::string> students(const std::vector<Attempt> &attempts) {
        std::vector<std::string> names;
        names.reserve(attempts.size());
        for (const Attempt &attempt : attempts)
            names.push_back(attempt.student.toStdString());
        return names;
    }

    ScratchFiles files;
};

TEST_F(ResultFilesTest, ReadsTheResultsOfAFolderInTheOrderStartedAndWarnsOfTheRest) {
    files.makeFolder("r");
    const QJsonArray asked{question(1, 2)};
    // Vera started first: 06:00 UTC, given in another zone than the others.
    files.write("r/1.json", bytesOf(attempt("Boris", "2026-12-25T09:15:00+03:00", "5", asked)));
    files.write("r/2.json", bytesOf(attempt("Vera", "2026-12-25T07:00:00+01:00", "5", asked)));
    files.write("r/3.json", bytesOf(attempt("Anna", "2026-12-25T06:15:00Z", "5", asked)));
    files.write("r/broken.json", "{\"student\": \"Gleb\",\n");
    files.write("r/package.json", "{\"name\": \"quiz\", \"version\": \"1\"}");
    // This file and the next are passed over without a warning: neither name ends in .json.
    files.write("r/notes.txt", "not a result");
    files.write("r/.4.json.Ab12Cd", "{");
    files.makeFolder("r/folder.json");
    // Opening a pipe that has no writer would block the reader, so it has to be recognised by its
    // type and not by trying to read it.
    files.makeFifo("r/fifo.json");
    // The target is relative to the link's own folder. If the link were followed, Boris would be
    // listed twice.
    files.makeSymlink("r/link.json", "1.json");
    std::ostringstream warnings;
    ResultFiles results(warnings);
    std::string reason;
    ASSERT_TRUE(results.addFolder("r", reason)) << reason;
    // The same folder once more, spelled with a slash at its end: its files must still be read,
    // and warned of, once.
    ASSERT_TRUE(results.addFolder("r/", reason)) << reason;
    // In UTC Vera started at 06:00, and Anna and Boris both at 06:15, since 09:15 at +03:00 is
    // 06:15. The tie goes by name, so Anna comes before Boris although her file is the later one.
    // The warnings come in the order of the file names, not in the order the files were made.
    EXPECT_EQ(students(results.read()), (std::vector<std::string>{"Vera", "Anna", "Boris"}));
    // Long messages, each written in two pieces.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    EXPECT_EQ(linesOf(warnings.str()), (std::vector<std::string>{
                                           "r/broken.json:2: warning: not valid JSON: "
                                           "unterminated object",
                                           "r/fifo.json: warning: not a regular file, not read",
                                           "r/folder.json: warning: not a regular file, not read",
                                           "r/link.json: warning: a symbolic link, not read",
                                           "r/package.json: warning: not a result file: no "
                                           "field 'student'",
                                       }));
    // NOLINTEND(bugprone-suspicious-missing-comma)
}

TEST_F(ResultFilesTest, AttemptsStartedAtOnceSortByStudent) {
    files.makeFolder("a");
    files.makeFolder("b");
    const QJsonArray asked{question(1, 2)};
    // 09:00 at +03:00 and 06:00 in UTC are the same moment. Vera's folder is added first, so the
    // result cannot come from the order of the folders.
    files.write("a/1.json", bytesOf(attempt("Vera", "2026-12-25T09:00:00+03:00", "5", asked)));
    files.write("b/1.json", bytesOf(attempt("Anna", "2026-12-25T06:00:00Z", "5", asked)));
    std::ostringstream warnings;
    ResultFiles results(warnings);
    std::string reason;
    ASSERT_TRUE(results.addFolder("a", reason));
    ASSERT_TRUE(results.addFolder("b", reason));
    EXPECT_EQ(students(results.read()), (std::vector<std::string>{"Anna", "Vera"}));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(ResultFilesTest, AFolderOfManyFilesIsReadInTheSameOrder) {
    // Enough files to be read on several threads; every seventh one broken,
    // of which the first WarningFold::kMaxShown are named and the rest counted.
    files.makeFolder("r");
    std::vector<std::string> expectedStudents;
    std::string expectedWarnings;
    std::size_t broken = 0;
    for (int i = 0; i < 1000; ++i) {
        // Counting from 1000 gives each name four digits, so the order of the names as text is the
        // order of the numbers.
        const std::string name = "r/" + std::to_string(1000 + i) + ".json";
        const std::string student = std::to_string(1000 + i);
        const QString started =
            QString("2026-12-25T06:00:00Z").replace(11, 2, QString::number(i % 10 + 10));
        // True for 3, 10, 17 and so on up to 997, which makes 143 files.
        if (i % 7 == 3) {
            files.write(name, "{");
            if (++broken <= WarningFold::kMaxShown)
                expectedWarnings += name + ":1: warning: not valid JSON: unterminated object\n";
            continue;
        }
        files.write(name, bytesOf(attempt(QString::fromStdString(student), started, "5", {})));
    }
    // Builds the expected order by hour and, within an hour, by student, leaving out the broken
    // files. Hour 10 takes 0, 10, 20 and on; 10 is broken, so the list begins with 1000 and 1020.
    for (int hour = 10; hour < 20; ++hour)
        for (int i = hour - 10; i < 1000; i += 10)
            if (i % 7 != 3)
                expectedStudents.push_back(std::to_string(1000 + i));
    std::ostringstream warnings;
    ResultFiles results(warnings);
    std::string reason;
    ASSERT_TRUE(results.addFolder("r", reason));
    EXPECT_EQ(students(results.read()), expectedStudents);
    EXPECT_EQ(broken, 143u);
    // Of the 143 broken files 20 are named and 143 - 20 = 123 are counted in the closing line,
    // whichever thread read them.
    EXPECT_EQ(warnings.str(), expectedWarnings + "quiz-file: warning: 123 more warnings of this "
                                                 "kind not shown: not valid JSON: unterminated "
                                                 "object\n");
}

// The reason is the system's own message for the error, for a folder that does not exist and for a
// path that is a file.
TEST_F(ResultFilesTest, AFolderThatCannotBeReadGivesTheReason) {
    files.write("file.json", "{}");
    std::ostringstream warnings;
    ResultFiles results(warnings);
    std::string reason;
    EXPECT_FALSE(results.addFolder("missing", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(results.addFolder("file.json", reason));
    EXPECT_EQ(reason, "Not a directory");
}

TEST_F(ResultFilesTest, AFileLargerThanTheBoundIsNotRead) {
    files.makeFolder("r");
    std::string large = bytesOf(attempt("Anna", "2026-12-25T06:15:00Z", "5", {}));
    // As many blanks as the bound allows, added to the attempt's own bytes, bring the file over
    // the bound by the attempt's length.
    large.insert(large.size() - 2, ResultFiles::kMaxBytes, ' ');
    files.write("r/large.json", large);
    std::ostringstream warnings;
    ResultFiles results(warnings);
    std::string reason;
    ASSERT_TRUE(results.addFolder("r", reason));
    // The file is left out with a warning, and read() returns an empty list instead of failing.
    EXPECT_TRUE(results.read().empty());
    EXPECT_EQ(warnings.str(), "r/large.json: warning: larger than 16 MiB, too large for a "
                              "result file, not read\n");
}

} // namespace
