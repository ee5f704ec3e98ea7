/*
 * Checks the path from a result file to the reports. attemptOf sends a sample's JSON through the
 * real reader; ResultsReview then grades the attempts anew from their answers, flags what does not
 * agree and corrects the vector it is given in place; ResultsSummary, resultsCsv and resultsHtml
 * work on attempts in that form. A test that uses them together must therefore build the review
 * first. In the samples option 2 is the right one, so an answer of 1 or 3 is wrong.
 */
#include "ResultSamples.h"
#include "core/ResultFile.h"
#include "results/ResultsCsv.h"
#include "results/ResultsHtml.h"
#include "results/ResultsReview.h"
#include "results/ResultsSummary.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include <string>
#include <vector>

namespace {

using namespace ResultSamples;

// The report's times are in the teacher's time zone: here UTC.
const bool kInUtc = [] {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The value serves only to run the lambda at start-up, before a test formats a time; tzset
    // makes the C library take up the zone just set.
    return true;
}();

// A refused sample fails the test with the number of the reader's reason. EXPECT is used because
// ASSERT needs a function that returns nothing.
Attempt attemptOf(const QJsonObject &object) {
    Attempt read;
    ResultFile reader;
    EXPECT_TRUE(reader.read(bytesOf(object), read)) << int(reader.problem().reason);
    return read;
}

TEST(ResultsSummaryTest, CountsGradesInTheOrderOfTheirNumbers) {
    std::vector<Attempt> attempts;
    // Sorted as text, 10 would come before 2; sorted by number it comes after 5, and pass, which
    // is no number, goes last.
    for (const char *grade : {"5", "10", "2", "5", "pass", "3", "2", "5"})
        attempts.push_back(attemptOf(attempt("Anna", "2026-12-25T06:15:00Z", grade, {})));
    const ResultsSummary summary(attempts);
    std::vector<std::pair<std::string, int>> grades;
    for (const auto &grade : summary.grades())
        grades.emplace_back(grade.grade.toStdString(), grade.attempts);
    EXPECT_EQ(grades, (std::vector<std::pair<std::string, int>>{
                          {"2", 2}, {"3", 1}, {"5", 3}, {"10", 1}, {"pass", 1}}));
}

TEST(ResultsSummaryTest, TellsForEachQuestionHowItWasAnswered) {
    // Options 1 and 3 are wrong; question 1 of 02.dat is another question than 1.dat's.
    // Question 2 has two wrong options chosen once each: the lower number is named.
    QJsonObject russian = attempt("Gleb", "2026-12-25T06:20:00Z", "5", {question(1, 2)});
    russian["file"] = "02.dat";
    russian["file_sha256"] = QString(64, '2');
    // Question 1 of 1.dat gets the options 1, 3, 2 and 3: asked 4 times, right once, with 3 the
    // wrong option chosen most. Question 3 is asked but not answered. Boris has question 2 before
    // question 1, so the counting must go by the question's number, not by its place in the list.
    const std::vector<Attempt> attempts = {
        attemptOf(attempt("Anna", "2026-12-25T06:15:00Z", "3",
                          {question(1, 1), question(2, 2), question(3, std::nullopt)})),
        attemptOf(attempt("Boris", "2026-12-25T06:16:00Z", "3", {question(2, 3), question(1, 3)})),
        attemptOf(attempt("Vera", "2026-12-25T06:17:00Z", "3", {question(1, 2), question(2, 1)})),
        attemptOf(attempt("Dina", "2026-12-25T06:18:00Z", "3", {question(1, 3)})),
        attemptOf(russian),
    };
    struct Row {
        std::string file;
        int number;
        // When nobody chose a wrong option, wrongOption and wrongOptionChosen are 0 and the text
        // is empty.
        int asked, answered, answeredRight, wrongOption;
        std::string wrongOptionText;
        int wrongOptionChosen;
    };
    // clang-format off
    const Row expected[] = {
        // file     number  asked  answered  right  wrong  its text  chosen
        {"02.dat",  1,      1,     1,        1,     0,     "",       0},
        {"1.dat",   1,      4,     4,        1,     3,     "three",  2},
        {"1.dat",   2,      3,     3,        1,     1,     "one",    1},
        {"1.dat",   3,      1,     0,        0,     0,     "",       0},
    };
    // clang-format on
    const ResultsSummary summary(attempts);
    ASSERT_EQ(summary.questions().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Row &row = expected[i];
        const ResultsSummary::Question &question = summary.questions()[i];
        SCOPED_TRACE(row.file + " " + std::to_string(row.number));
        EXPECT_EQ(question.file.toStdString(), row.file);
        EXPECT_EQ(question.number, row.number);
        EXPECT_EQ(question.asked, row.asked);
        EXPECT_EQ(question.answered, row.answered);
        EXPECT_EQ(question.answeredRight, row.answeredRight);
        EXPECT_EQ(question.wrongOption, row.wrongOption);
        EXPECT_EQ(question.wrongOptionText.toStdString(), row.wrongOptionText);
        EXPECT_EQ(question.wrongOptionChosen, row.wrongOptionChosen);
    }
}

TEST(ResultsSummaryTest, TheLatestTextOfAQuestionWins) {
    const std::vector<Attempt> attempts = {
        attemptOf(attempt("Anna", "2026-12-25T06:15:00Z", "3", {question(1, 1, "Old?")})),
        attemptOf(attempt("Boris", "2026-12-25T06:16:00Z", "3", {question(1, 1, "New?")})),
    };
    // Each text occurs once, so the count cannot decide and the later attempt does.
    EXPECT_EQ(ResultsSummary(attempts).questions().at(0).text, "New?");
}

// A table of changes made to a clean attempt, as a student's editor or
// another account would make them, and what the review flags.
TEST(ResultsReviewTest, FlagsWhatTheAnswersAndTheSystemDoNotBearOut) {
    using Change = std::function<void(Attempt &)>;
    const auto raw = [](const QJsonObject &object) { return attemptOf(object); };
    // Builds a change that sets one field in the JSON and reads the result again, so the edit goes
    // through the reader like one made in the file. The name and the value are copied into the
    // closure, because edited has returned by the time the loop calls it.
    const auto edited = [&](const char *name, const QJsonValue &value) -> Change {
        return [=](Attempt &a) {
            QJsonObject object =
                attempt("Anna", "2026-12-25T06:15:00Z", "3", {question(1, 2), question(2, 1)});
            object[name] = value;
            // This replaces the whole attempt, and with it the owner and the change time that the
            // loop has set, so these cases bring no flag for either.
            a = raw(object);
        };
    };
    struct Case {
        const char *fault;
        Change change;
        std::vector<ResultsReview::Kind> kinds;
        const char *text; // of the first flag
    };
    using K = ResultsReview::Kind;
    // The attempt being changed has one right and one wrong answer, which grades as 3. A closed
    // window earns no grade, so there even a 3 is flagged.
    const Case cases[] = {
        {"none", [](Attempt &) {}, {}, ""},
        {"a count of right answers raised",
         edited("right", 2),
         {K::Figures},
         "the file gives right 2, wrong 1, grade \"3\", but its answers give right 1, wrong 1, "
         "grade \"3\"; the report shows what its answers give"},
        {"the grade alone raised",
         edited("grade", "5"),
         {K::Figures},
         "the file gives right 1, wrong 1, grade \"5\", but its answers give right 1, wrong 1, "
         "grade \"3\"; the report shows what its answers give"},
        {"a wrong answer marked right",
         [](Attempt &a) {
             // The mark and the count are raised together, so the list agrees with its own total;
             // the fault shows only when the chosen option is graded again. The message names the
             // question by its place, index 1 being question 2.
             a.questions[1].right = true;
             ++a.right;
         },
         {K::Figures},
         "question 2 of the list is marked otherwise than the option chosen grades; the file "
         "gives right 2, wrong 1, grade \"3\", but its answers give right 1, wrong 1, grade "
         "\"3\"; the report shows what its answers give"},
        {"a closed window given a grade",
         edited("end", "closed"),
         {K::Figures},
         "the file gives right 1, wrong 1, grade \"3\", but its answers give right 1, wrong 1, "
         "grade none; the report shows what its answers give"},
        {"another login's file",
         [](Attempt &a) { a.owner = "boris"; },
         {K::Owner},
         "the file belongs to the login boris, but it names the login pupil"},
        {"changed 11 minutes after the end",
         [](Attempt &a) { a.changedUtcMs = a.endedUtcMs + std::int64_t{11} * 60000; },
         {K::ChangedLate},
         "the file was changed 11 min after the attempt ended"},
        {"changed 9 minutes after the end",
         [](Attempt &a) { a.changedUtcMs = a.endedUtcMs + std::int64_t{9} * 60000; },
         {},
         ""},
        {"both",
         [](Attempt &a) {
             // The owner is set first, yet the flag for the figures comes first, and its text is
             // the one compared.
             a.owner = "boris";
             a.grade = "5";
         },
         {K::Figures, K::Owner},
         "the file gives right 1, wrong 1, grade \"5\", but its answers give right 1, wrong 1, "
         "grade \"3\"; the report shows what its answers give"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        Attempt changed =
            raw(attempt("Anna", "2026-12-25T06:15:00Z", "3", {question(1, 2), question(2, 1)}));
        changed.owner = "pupil";
        // One second after the end draws no flag. Two cases replace it by 11 minutes, 660000 ms,
        // which is flagged, and by 9 minutes, 540000 ms, which is not, so the limit lies between
        // them.
        changed.changedUtcMs = changed.endedUtcMs + 1000;
        c.change(changed);
        std::vector<Attempt> attempts = {changed};
        const ResultsReview review(attempts);
        std::vector<ResultsReview::Kind> kinds;
        for (const ResultsReview::Flag &flag : review.flags())
            kinds.push_back(flag.kind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(review.flags().empty() ? "" : review.flags()[0].text.toStdString(), c.text);
        // The report shows what the answers give.
        EXPECT_EQ(attempts[0].right, 1);
        EXPECT_EQ(attempts[0].wrong, 1);
    }
}

TEST(ResultsReviewTest, GroupsAttemptsByStudentAndMarksTheRepeatedOnes) {
    std::vector<Attempt> attempts = {
        attemptOf(attempt("Vera", "2026-12-25T06:00:00Z", "2", {question(1, 1)})),
        attemptOf(attempt("anna ", "2026-12-25T06:10:00Z", "2", {question(1, 1)})),
        attemptOf(attempt("Boris", "2026-12-25T06:20:00Z", "5", {question(1, 2)})),
        attemptOf(attempt("Anna", "2026-12-25T06:30:00Z", "5", {question(1, 2)})),
    };
    QJsonObject otherClass = attempt("Anna", "2026-12-25T06:40:00Z", "5", {question(1, 2)});
    // The same name in another class is another student, so this attempt does not count as Anna's
    // third.
    otherClass["class"] = "8B";
    attempts.push_back(attemptOf(otherClass));
    const ResultsReview review(attempts);
    // The numbers are places in attempts: both attempts of Anna of 7A by their start, then Anna of
    // 8B, Boris and Vera. The name with a small letter and a trailing space is taken as Anna.
    EXPECT_EQ(review.byStudent(), (std::vector<std::size_t>{1, 3, 4, 2, 0}));
    struct Row {
        std::size_t attempt;
        int number, of;
    };
    const Row rows[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 1}, {3, 2, 2}, {4, 1, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.attempt);
        EXPECT_EQ(review.repeatOf(row.attempt).number, row.number);
        EXPECT_EQ(review.repeatOf(row.attempt).of, row.of);
    }
    // Only the second attempt is flagged, not the first one that it repeats.
    ASSERT_EQ(review.flags().size(), 1u);
    EXPECT_EQ(review.flags()[0].attempt, 3u);
    EXPECT_EQ(review.flags()[0].text, "attempt 2 of 2 at 1.dat by this student");
}

// Another class's 1.dat, or one forged text, must not replace the class's questions.
TEST(ResultsSummaryTest, QuestionsAreThoseOfTheFileTheyCameFromAndTheTextMostGive) {
    std::vector<Attempt> attempts;
    for (const char *student : {"Anna", "Boris", "Vera"})
        attempts.push_back(
            attemptOf(attempt(student, "2026-12-25T06:00:00Z", "5", {question(1, 2, "Real?")})));
    attempts.push_back(
        attemptOf(attempt("Gleb", "2026-12-25T06:30:00Z", "5", {question(1, 2, "Forged?")})));
    QJsonObject other = attempt("Dina", "2026-12-25T06:40:00Z", "2", {question(1, 1, "Other?")});
    // The name 1.dat stays the same and only the hash differs, which is what makes this another
    // question file and sets namesShared.
    other["file_sha256"] = QString(64, 'f');
    attempts.push_back(attemptOf(other));
    const ResultsSummary summary(attempts);
    EXPECT_TRUE(summary.namesShared());
    ASSERT_EQ(summary.questions().size(), 2u);
    // Three attempts give Real? and a later one gives Forged?: the majority goes before the later
    // text, but the fourth attempt still counts as asked.
    EXPECT_EQ(summary.questions()[0].text, "Real?");
    EXPECT_EQ(summary.questions()[0].asked, 4);
    EXPECT_EQ(summary.questions()[1].text, "Other?");
    EXPECT_EQ(summary.questions()[1].answeredRight, 0);
}

// A forged text of a question, told apart from the texts that the other
// attempts at the same question file show; another file's texts are its own.
TEST(ResultsReviewTest, FlagsAQuestionThatReadsOtherwiseThanInOtherAttemptsAtItsFile) {
    struct Asked {
        const char *sha;            // a letter, repeated: the question file's SHA-256
        const char *first, *second; // the texts of questions 1 and 2
    };
    struct Case {
        const char *fault;
        std::vector<Asked> attempts;
        std::vector<std::string> flags; // "attempt: text", in the order of the attempts
    };
    // With two attempts against one, the odd one out is flagged. With one against one neither text
    // has a majority, so both attempts are flagged. An attempt that is alone at its file has
    // nothing to differ from.
    const std::string one = "question 1 of the file reads otherwise than in the other attempts "
                            "at the file";
    // clang-format off
    const Case cases[] = {
        {"none",                  {{"a", "Q1", "Q2"}, {"a", "Q1", "Q2"}},                    {}},
        {"one text forged",       {{"a", "Q1", "Q2"}, {"a", "Q1", "Q2"}, {"a", "X1", "Q2"}}, {"2: " + one}},
        {"two texts forged",      {{"a", "X1", "X2"}, {"a", "Q1", "Q2"}, {"a", "Q1", "Q2"}},
                                  {"0: questions 1, 2 of the file read otherwise than in the other "
                                   "attempts at the file"}},
        {"two attempts disagree", {{"a", "Q1", "Q2"}, {"a", "X1", "Q2"}},                    {"0: " + one, "1: " + one}},
        {"another file",          {{"a", "Q1", "Q2"}, {"a", "Q1", "Q2"}, {"b", "X1", "X2"}}, {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<Attempt> attempts;
        for (const Asked &asked : c.attempts) {
            // The number after the name makes each a different student, so no attempt counts as a
            // repeat and the flags are of the kind Text alone. Two wrong answers fit the grade 2,
            // so the figures bring no flag either.
            QJsonObject object =
                attempt("Anna" + QString::number(attempts.size()), "2026-12-25T06:00:00Z", "2",
                        {question(1, 1, asked.first), question(2, 1, asked.second)});
            object["file_sha256"] = QString(64, QLatin1Char(asked.sha[0]));
            attempts.push_back(attemptOf(object));
        }
        const ResultsReview review(attempts);
        std::vector<std::string> flags;
        for (const ResultsReview::Flag &flag : review.flags()) {
            EXPECT_EQ(flag.kind, ResultsReview::Kind::Text);
            flags.push_back(std::to_string(flag.attempt) + ": " + flag.text.toStdString());
        }
        EXPECT_EQ(flags, c.flags);
    }
}

// A forged file's many questions are named in one flag, a few of them.
TEST(ResultsReviewTest, AFileOfManyForgedTextsIsOneFlag) {
    QJsonArray real;
    QJsonArray forged;
    for (int i = 1; i <= 50; ++i) {
        real.append(question(i, 2, "Real?"));
        forged.append(question(i, 2, "Forged?"));
    }
    // Two real lists outnumber the forged one; with only one of each, both attempts would be
    // flagged.
    std::vector<Attempt> attempts = {
        attemptOf(attempt("Anna", "2026-12-25T06:00:00Z", "5", real)),
        attemptOf(attempt("Boris", "2026-12-25T06:00:00Z", "5", real)),
        attemptOf(attempt("Gleb", "2026-12-25T06:00:00Z", "5", forged)),
    };
    const ResultsReview review(attempts);
    ASSERT_EQ(review.flags().size(), 1u);
    // Ten numbers are written out, and the ellipsis stands for the other forty.
    EXPECT_EQ(review.flags()[0].text, "questions 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, \u2026 of the file "
                                      "read otherwise than in the other attempts at the file");
}

// A forged file of 16 MiB must not make a page of tens of megabytes.
TEST(ResultsReviewTest, AHugeFileIsCutToTheBudgetAndSaysSo) {
    QJsonArray questions;
    const QString longText(100000, u'x');
    for (int i = 1; i <= 5000; ++i)
        questions.append(question(i, 2, longText));
    QJsonObject huge = attempt(QString(100000, u'A'), "2026-12-25T06:00:00Z", "5", questions);
    std::vector<Attempt> attempts = {attemptOf(huge)};
    const ResultsReview review(attempts);
    // The answers must be counted before the list is cut: cutting first would give 300 right, and
    // the file's own 5000 would look forged.
    EXPECT_EQ(attempts[0].right, 5000); // graded on every question
    EXPECT_EQ(attempts[0].questions.size(), ResultsReview::kMaxQuestions);
    ASSERT_EQ(review.leftOut().size(), 2u);
    EXPECT_EQ(review.leftOut()[0].text, "only the first 300 of its 5000 questions are reported");
    EXPECT_EQ(review.leftOut()[1].text, "its texts longer than 300 characters are cut");
    // The summary is built after the review, so it too goes over the 300 questions kept. At 300
    // characters each their texts come to 90000, which leaves room for the markup below the page's
    // limit; the table holds the options chosen, not the texts.
    const std::string html = resultsHtml(attempts, ResultsSummary(attempts), review);
    const std::string csv = resultsCsv(attempts, review);
    EXPECT_LT(html.size(), 400000u);
    EXPECT_LT(csv.size(), 10000u);
    EXPECT_NE(html.find("only the first 300 of its 5000 questions are reported"),
              std::string::npos);
}

// Takes its own copy of the attempts, since the review changes them, and builds the review first
// because the table needs the corrected figures and the flags.
std::string csvOf(std::vector<Attempt> attempts) {
    const ResultsReview review(attempts);
    return resultsCsv(attempts, review);
}

TEST(ResultsCsvTest, QuotesEveryFieldAndKeepsFormulasFromBeingWorkedOut) {
    // A spreadsheet works out a field that begins with =, +, - or @, and an apostrophe in front
    // turns it into text. The same is done after a comma or semicolon inside the field, where a
    // program splitting there would begin a new one: x,-A1;@B becomes x,'-A1;'@B. A leading tab is
    // written out as \t, so that field begins with a backslash and needs no apostrophe.
    struct Case {
        const char *student;
        const char *field;
    };
    // clang-format off
    const Case cases[] = {
        // student          as the CSV holds it
        {"Anna",            "\"Anna\""},
        {"Smith, Anna",     "\"Smith, Anna\""},
        {"Smith; Anna",     "\"Smith; Anna\""},
        {"say \"hi\"",      "\"say \"\"hi\"\"\""},
        {"tab\there",       "\"tab\\there\""},
        {"two\nlines",      "\"two\\x0Alines\""},
        {"esc\x1b[2K",      "\"esc\\x1B[2K\""},
        {"=1+1",            "\"'=1+1\""},
        {"+7 900",          "\"'+7 900\""},
        {"-2",              "\"'-2\""},
        {"@sum",            "\"'@sum\""},
        {"x;=A1",           "\"x;'=A1\""},
        {"x,-A1;@B",        "\"x,'-A1;'@B\""},
        {"\t=1+1",          "\"\\t=1+1\""},
        {"Анна Иванова",    "\"Анна Иванова\""},
        {"a=b; c - d",      "\"a=b; c - d\""},
        {"",                "\"\""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.student);
        QJsonObject object = attempt(c.student, "2026-12-25T09:15:00+03:00", "4",
                                     {question(1, 2), question(2, 1), question(3, std::nullopt)});
        // One right of three grades as 2; with the 4 given above, the last column would hold a
        // flag.
        object["grade"] = "2";
        const std::string csv = csvOf({attemptOf(object)});
        // The question without an answer counts as wrong, hence right 1 and wrong 2, and shows as
        // a dash. The start of 09:15 at +03:00 becomes 06:15 in UTC. The login is empty because
        // attemptOf sets no owner.
        EXPECT_EQ(csv, std::string("\xef\xbb\xbf"
                                   "\"Started\",\"Student\",\"Class\",\"Attempt\",\"Subject\","
                                   "\"File\",\"Right\",\"Wrong\",\"Grade\",\"End\",\"Computer\","
                                   "\"Login\",\"Answers\",\"To check\"\r\n"
                                   "\"2026-12-25 06:15 +00:00\",") +
                           c.field +
                           ",\"7A\",\"1\",\"Informatics\",\"1.dat\",\"1\",\"2\",\"2\","
                           "\"finished\",\"pc-1\",\"\",\"1: 2 \xe2\x9c\x93, 2: 1 \xe2\x9c\x97, "
                           "3: \xe2\x80\x94\",\"\"\r\n");
    }
}

TEST(ResultsHtmlTest, TextFromTheFilesIsEscapedAndFitForXml) {
    QJsonObject object = attempt("<script>alert(1)</script> & \"x\"\x01", "2026-12-25T06:15:00Z",
                                 "4", {question(1, 1, "a < b?")});
    std::vector<Attempt> attempts = {attemptOf(object)};
    const ResultsReview review(attempts);
    const std::string html = resultsHtml(attempts, ResultsSummary(attempts), review);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find('\x01'), std::string::npos);
    // The character 0x01 is not allowed in XML 1.0 even when escaped, so U+FFFD, the bytes EF BF
    // BD, takes its place.
    EXPECT_NE(html.find("<td>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;\xef\xbf\xbd"
                        "</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>a &lt; b?</td>"), std::string::npos);
}

} // namespace
