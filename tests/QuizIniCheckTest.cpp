/*
 * Runs the check command of quiz-file inside the test process and compares its status and both
 * output streams word for word. Findings go to standard output, while the note that a file has
 * nothing to report and the failure to read one go to standard error. The statuses seen are 0 for
 * nothing found or warnings alone, 1 for errors in a quiz.ini and 2 for a file that cannot be
 * read.
 */
#include "QuizFileCommand.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Puts the command word before the file names, as on a command line without the program's name,
// and collects the streams in strings.
Outcome check(const std::vector<std::string> &files) {
    std::vector<std::string> arguments{"check"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    std::ostringstream out, err;
    const int status = runQuizFile(arguments, out, err);
    return {status, out.str(), err.str()};
}

TEST(QuizIniCheckTest, ReportsEachFindingOnItsLine) {
    // Findings come in line order, and a bad value does not hide a later one. In the row with
    // attempts = 200 the key counts as given although its value is refused, so review = after_all
    // adds no second error.
    struct Case {
        const char *text;
        int status;
        const char *out;
    };
    // clang-format off
    const Case cases[] = {
        //  text                                        status  out
        {"[test]\nask_name = true\ndraw = 5\n",         0,      ""},
        {"[test]\nask_nmae = true\n",                   1,      "quiz.ini:2: error: unknown key \"ask_nmae\"\n"},
        {"review = true\n",                             1,      "quiz.ini:1: error: the key \"review\" stands outside the section [test]\n"},
        {"[test]\n\ndraw = 0\ntime_limit = 0,5\n",      1,      "quiz.ini:3: error: the value \"0\" of \"draw\" must be a whole number from 1 to 1000000\n"
                                                                "quiz.ini:4: error: the value \"0,5\" of \"time_limit\" holds a comma: put a text with a comma in quotes, and write a decimal point as \".\"\n"},
        {"[test]\nreview\n",                            1,      "quiz.ini:2: error: the line is neither a [section], a comment nor key = value\n"},
        {"[test]\nattempts = 2\nreview = after_all\n",   0,      ""},
        {"[test]\nattempts = 200\nreview = after_all\n", 1,      "quiz.ini:2: error: the value \"200\" of \"attempts\" must be a whole number from 1 to 100\n"},
        {"[test]\nreview = after_all\n",                1,      "quiz.ini:2: error: \"review\" = after_all needs the key \"attempts\": the review comes after the last attempt, and without a number of attempts there is none\n"},
        {"[test]\nreview = later\n",                    1,      "quiz.ini:2: error: the value \"later\" of \"review\" must be true, false or after_all\n"},
        {"[test]\nserver = 10.0.0.5:8443#0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n", 0, ""},
        {"[test]\nserver = 10.0.0.5:8443\n",            1,      "quiz.ini:2: error: the value \"10.0.0.5:8443\" of \"server\" must be a server's address as quiz-server prints it: HOST:PORT#FINGERPRINT\n"},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        // A new folder for each row, so no quiz.ini of an earlier row is left.
        ScratchFiles files;
        files.write("quiz.ini", row.text);
        const Outcome outcome = check({"quiz.ini"});
        EXPECT_EQ(outcome.status, row.status);
        EXPECT_EQ(outcome.out, row.out);
        // A clean file says so, as a clean question file does.
        EXPECT_EQ(outcome.err, row.status == 0 ? "quiz.ini: checked, nothing found: the quiz "
                                                 "reads these settings as written\n"
                                               : "");
    }
}

TEST(QuizIniCheckTest, AQuizIniThatCannotBeReadIsStatusTwo) {
    ScratchFiles files;
    // A folder under the file's name cannot be read as a file, whatever rights the test runs with.
    files.makeFolder("quiz.ini");
    const Outcome outcome = check({"quiz.ini"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "quiz-file: quiz.ini: Is a directory\n");
}

TEST(QuizIniCheckTest, WarnsOfAPictureThatNamesNoQuestionAskedOrCannotBeRead) {
    ScratchFiles files;
    // Two questions, so pictures numbered 1 and 2 belong to the quiz and those numbered 0 and 3 do
    // not.
    files.write("1.dat", "2\nQ1\na\nb\notvet\n1\nQ2\na\nb\notvet\n2\n");
    // All are empty files, so none can be decoded. Checking 1.dat passes over 02-5.png, which
    // belongs to the other file, and 1-x.png, which has no number.
    for (const char *name : {"1-1.png", "1-2.jpg", "1-3.png", "1-0.jpg", "02-5.png", "1-x.png"})
        files.write(name, "");
    const Outcome outcome = check({"1.dat"});
    // Warnings alone leave the status at 0.
    EXPECT_EQ(outcome.status, 0);
    // Sorted by name, one warning for each picture: the ones out of range are reported for their
    // number and not also for being unreadable.
    EXPECT_EQ(
        outcome.out,
        "1-0.jpg: warning: the picture names question 0, but the quiz asks 2 questions of 1.dat\n"
        "1-1.png: warning: the quiz cannot read the picture: this is not a PNG picture\n"
        "1-2.jpg: warning: the quiz cannot read the picture: Empty input file\n"
        "1-3.png: warning: the picture names question 3, but the quiz asks 2 questions of 1.dat\n");
}

} // namespace
