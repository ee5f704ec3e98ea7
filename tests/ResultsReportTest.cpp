#include "core/ResultFile.h"
#include "ResultSamples.h"
#include "results/ResultsCsv.h"
#include "results/ResultsHtml.h"
#include "results/ResultsSummary.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ResultSamples;

Attempt attemptOf(const QJsonObject &object) {
    Attempt read;
    ResultFile reader;
    EXPECT_TRUE(reader.read(bytesOf(object), read)) << int(reader.problem().reason);
    return read;
}

TEST(ResultsSummaryTest, CountsGradesInTheOrderOfTheirNumbers) {
    std::vector<Attempt> attempts;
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
    EXPECT_EQ(ResultsSummary(attempts).questions().at(0).text, "New?");
}

TEST(ResultsCsvTest, QuotesAsRfc4180AndKeepsFormulasFromBeingWorkedOut) {
    struct Case {
        const char *student;
        const char *field;
    };
    // clang-format off
    const Case cases[] = {
        // student          as the CSV holds it
        {"Anna",            "Anna"},
        {"Smith, Anna",     "\"Smith, Anna\""},
        {"say \"hi\"",      "\"say \"\"hi\"\"\""},
        {"two\nlines",      "\"two\nlines\""},
        {"cr\rhere",        "\"cr\rhere\""},
        {"=1+1",            "'=1+1"},
        {"+7 900",          "'+7 900"},
        {"-2",              "'-2"},
        {"@sum",            "'@sum"},
        {"=A1,B1",          "\"'=A1,B1\""},
        {"Анна Иванова",    "Анна Иванова"},
        {"a=b",             "a=b"},
        {"",                ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.student);
        const std::string csv = resultsCsv({attemptOf(attempt(
            c.student, "2026-12-25T09:15:00+03:00", "4", {question(1, 2), question(2, 1)}))});
        EXPECT_EQ(csv, std::string("\xef\xbb\xbf"
                                   "started,student,class,subject,file,right,wrong,grade,end,host"
                                   "\r\n2026-12-25T09:15:00+03:00,") +
                           c.field + ",7A,Informatics,1.dat,1,1,4,finished,pc-1\r\n");
    }
}

TEST(ResultsHtmlTest, TextFromTheFilesIsEscapedAndFitForXml) {
    QJsonObject object = attempt("<script>alert(1)</script> & \"x\"\x01", "2026-12-25T06:15:00Z",
                                 "4", {question(1, 1, "a < b?")});
    const std::vector<Attempt> attempts = {attemptOf(object)};
    const std::string html = resultsHtml(attempts, ResultsSummary(attempts));
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find('\x01'), std::string::npos);
    EXPECT_NE(html.find("<td>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;\xef\xbf\xbd"
                        "</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>a &lt; b?</td>"), std::string::npos);
}

} // namespace
