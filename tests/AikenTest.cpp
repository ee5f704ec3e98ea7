#include "Aiken.h"
#include "CodePage.h"
#include "Question.h"
#include "QuestionFileCheck.h"
#include "QuestionFileText.h"
#include "Report.h"
#include "ScratchFiles.h"
#include "TextLines.h"

#include <QString>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Questions = std::vector<Question>;

std::string cp1251(const char *utf8) { return encodeCp1251(QString::fromUtf8(utf8)); }

struct Imported {
    Questions questions;
    Lines findings;
};

Imported import(const std::string &aiken) {
    std::ostringstream out;
    Report report(out, "in.txt");
    Imported imported;
    imported.questions = readAiken(aiken, report);
    imported.findings = linesOf(out.str());
    return imported;
}

// Collects what export would write.
class CollectedQuestions : public QuestionFileCheck::QuestionSink {
  public:
    void take(const Question &question) override { questions.push_back(question); }
    Questions questions;
};

struct Exported {
    Questions questions;
    Lines findings;
};

// A question file of the given layout through the checker in export mode.
Exported exportQuestions(const std::string &content, QuizFlow::Subject subject) {
    const std::string name = subject == QuizFlow::Subject::Russian ? "02.dat" : "1.dat";
    ScratchFiles files;
    files.write(name, content);
    std::ostringstream out;
    Report report(out, name);
    CollectedQuestions collected;
    QuestionFileCheck check(name, subject, report);
    check.exportTo(collected);
    EXPECT_EQ(check.run(), 0);
    return {collected.questions, linesOf(out.str())};
}

TEST(AikenTest, ReadsQuestionsAsTheImporterDoes) {
    const Questions two = {{"Q1?", {"x", "y"}, 2}, {"Q2", {"m", "n", "o"}, 3}};
    struct Case {
        const char *name;
        std::string aiken;
        Questions questions;
    };
    const Case cases[] = {
        {"plain", "Q1?\nA) x\nB) y\nANSWER: B\n\nQ2\nA. m\nB.n\nC) o\nANSWER:C\n", two},
        {"byte order mark and CR LF",
         "\xEF\xBB\xBFQ1?\r\nA) x\r\nB) y\r\nANSWER: B\r\nQ2\r\nA. m\r\nB.n\r\nC) o\r\nANSWER:C",
         two},
        {"blanks trimmed",
         "  Q1?  \n\tA)  x \nB)\ty\nANSWER:   B  \nQ2\nA.m\nB. n\nC) o\nANSWER: C", two},
        {"short lines skipped", "Q1?\n\nA) x\n \n.\nB) y\nANSWER: B\nQ2\nA. m\nB.n\nC) o\nANSWER:C",
         two},
        {"answer letter then more", "Q1?\nA) x\nB) y\nANSWER: B) y\n", {{"Q1?", {"x", "y"}, 2}}},
        {"Windows-1251 text",
         "Вопрос №1 — «да»?\nA) Да\nB) Нет\nANSWER: A\n",
         {{cp1251("Вопрос №1 — «да»?"), {cp1251("Да"), cp1251("Нет")}, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Imported imported = import(c.aiken);
        EXPECT_EQ(imported.findings, Lines{});
        EXPECT_EQ(imported.questions, c.questions);
    }
}

TEST(AikenTest, ReportsEveryProblemAtItsLine) {
    struct Case {
        const char *name;
        std::string aiken;
        Lines findings;
    };
    const Case cases[] = {
        {"last question without ANSWER",
         "Q1\nA) x\nB) y\nANSWER: A\nQ2\nA) x\nB) y\n",
         {"in.txt:5: error: this question has no ANSWER line"}},
        {"question text on two lines",
         "What is\nthe answer?\nA) x\nB) y\nANSWER: A\n",
         {"in.txt:1: error: this question has no ANSWER line"}},
        {"letter beyond the options",
         "Qq\n\nA) x\nB) y\nANSWER: C\n",
         {"in.txt:5:9: error: the answer C names no option: the question has options A to B"}},
        {"no letter",
         "Qq\nA) x\nB) y\nANSWER:\n",
         {"in.txt:4:8: error: the answer must be a letter from A to B"}},
        {"small letter",
         "Qq\nA) x\nB) y\nANSWER: b\n",
         {"in.txt:4:9: error: the answer must be a letter from A to B"}},
        {"answer not in capitals",
         "Qq\nA) x\nB) y\nAnswer: B\n",
         {"in.txt:4:1: error: the answer line must start with \"ANSWER:\", in capitals"}},
        {"one option",
         "Qq\nA) x\nANSWER: A\n",
         {"in.txt:1: error: this question has 1 option: it needs 2 at least"}},
        {"options out of order",
         "Qq\nA) x\nC) y\nANSWER: B\n",
         {"in.txt:3:1: error: this option is labelled C where B comes next: the answer's letter "
          "counts the options in order"}},
        {"option before any question",
         "A) x\nQq\nA) x\nB) y\nANSWER: A\n",
         {"in.txt:1:1: error: an option with no question before it"}},
        {"answer before any question",
         "ANSWER: A\n",
         {"in.txt:1:1: error: an answer line with no question before it"}},
        {"character without Windows-1251",
         "Qq ä\nA) x\nB) y\nANSWER: A\n",
         {"in.txt:1:4: error: this character has no Windows-1251 form"}},
        {"not UTF-8",
         "Qq\nA) x\xff\nB) y\nANSWER: A\n",
         {"in.txt:2:5: error: this line is not UTF-8 text"}},
        {"empty option", "Qq\nA)\nB) y\nANSWER: B\n", {"in.txt:2:1: error: this option is empty"}},
        {"option that ends the options",
         "Qq\nA) x\nB) otvet\nANSWER: A\n",
         {"in.txt:3:4: error: an option \"otvet\" would end the question's options in the question "
          "file"}},
        {"option like the end line",
         "Qq\nA) x\nB) Otvet\nANSWER: A\n",
         {"in.txt:3:4: error: an option \"Otvet\" would end the question's options in the question "
          "file"}},
        {"Ctrl-Z",
         "Qq\x1a\nA) x\nB) y\nANSWER: A\n",
         {"in.txt:1:3: error: a Ctrl-Z character, which ends the line for the quiz"}},
        {"carriage return within a line",
         "Q\rq\nA) x\nB) y\nANSWER: A\n",
         {"in.txt:1:2: error: a carriage return within the line, which the quiz drops"}},
        {"no question", "\n \n", {"in.txt:1: error: the file holds no question"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(import(c.aiken).findings, c.findings);
    }
}

TEST(AikenTest, LettersNameTwentySixOptionsAtMost) {
    std::string aiken = "Qq\n";
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        aiken += std::string(1, letter) + ") option\n";
    EXPECT_EQ(import(aiken + "ANSWER: Z\n").findings, Lines{});
    EXPECT_EQ(
        import(aiken + "A) more\nANSWER: Z\n").findings,
        (Lines{"in.txt:28:1: error: a 27th option: the answer's letter can name 26 at most"}));
}

TEST(AikenTest, WritesTheFormatWithTrimmedTexts) {
    const Question question{cp1251(" Вопрос? "), {"x", cp1251("Да ")}, 2};
    EXPECT_EQ(aikenQuestion(question), "Вопрос?\nA) x\nB) Да\nANSWER: B\n");
}

TEST(AikenTest, ImportedFileIsCleanAndExportsTheSameQuestions) {
    const std::string aiken = "Сколько будет 2 + 2?\nA) 3\nB) 4\nANSWER: B\n\n"
                              "Столица Франции?\nA) Лион\nB) Марсель\nC) Париж\nANSWER: C\n";
    const Imported imported = import(aiken);
    ASSERT_EQ(imported.findings, Lines{});
    for (const auto subject : {QuizFlow::Subject::Informatics, QuizFlow::Subject::Russian}) {
        const Exported exported =
            exportQuestions(questionFileText(imported.questions, subject), subject);
        EXPECT_EQ(exported.findings, Lines{});
        ASSERT_EQ(exported.questions.size(), 2u);
        std::string again;
        for (const Question &question : exported.questions)
            again += (again.empty() ? "" : "\n") + aikenQuestion(question);
        EXPECT_EQ(again, aiken);
    }
}

TEST(AikenTest, QuestionFileTextLaysOutEachLayout) {
    const Questions questions = {{"Q1", {"a", "b"}, 2}, {"Q2", {"c", "d"}, 1}};
    EXPECT_EQ(questionFileText(questions, QuizFlow::Subject::Informatics),
              "2\r\nQ1\r\na\r\nb\r\notvet\r\n2\r\nQ2\r\nc\r\nd\r\notvet\r\n1\r\n");
    EXPECT_EQ(questionFileText(questions, QuizFlow::Subject::Russian),
              "2 Q1\r\na\r\nb\r\notvet\r\n2\r\nQ2\r\nc\r\nd\r\notvet\r\n1\r\n");
}

TEST(AikenTest, ExportTakesTheQuestionsTheQuizAsks) {
    // The count asks two of three; the first question's text in "02.dat" keeps
    // the blank after the count, which Aiken trims.
    const Exported exported =
        exportQuestions("2 Q1\na\nb\notvet\n2\nQ2\nc\nd\notvet\n1\nQ3\ne\nf\notvet\n1\n",
                        QuizFlow::Subject::Russian);
    EXPECT_EQ(exported.findings,
              (Lines{"02.dat:11: warning: the count is 2, so the quiz never asks this question or "
                     "any after it"}));
    EXPECT_EQ(exported.questions, (Questions{{" Q1", {"a", "b"}, 2}, {"Q2", {"c", "d"}, 1}}));
}

TEST(AikenTest, ExportRefusesWhatAikenCannotCarry) {
    std::string many = "1\nQq\n";
    for (int i = 0; i < 27; ++i)
        many += "option\n";
    many += "otvet\n1\n";
    struct Case {
        const char *name;
        std::string content;
        Lines findings;
    };
    const Case cases[] = {
        {"one option",
         "1\nQq\na\notvet\n1\n",
         {"1.dat:2: error: this question has only one option"}},
        {"empty option", "1\nQq\na\n\notvet\n1\n", {"1.dat:4: error: option 2 is empty"}},
        {"blank option",
         "1\nQq\na\n  \notvet\n1\n",
         {"1.dat:4: error: this option holds only blanks, which the Aiken format drops"}},
        {"option like the end line",
         "1\nQq\na\nOtvet\notvet\n1\n",
         {"1.dat:4: error: \"Otvet\" is not the end line \"otvet\", which the quiz compares "
          "exactly: it is shown as an option"}},
        {"byte 0x98",
         "1\nQq\na\x98\nb\notvet\n1\n",
         {"1.dat:3:2: error: byte 0x98 is no character in Windows-1251: the quiz shows a "
          "replacement mark"}},
        {"27 options",
         many,
         {"1.dat:2: error: this question has 27 options: the Aiken format has letters for 26"}},
        {"short question",
         "1\n?\na\nb\notvet\n1\n",
         {"1.dat:2: error: the question's text must be 2 characters long at least in the Aiken "
          "format"}},
        {"question like an option",
         "1\nB) Qq\na\nb\notvet\n1\n",
         {"1.dat:2: error: the question's text would be read as an option in the Aiken format"}},
        {"question like an answer",
         "1\nANSWER: Qq\na\nb\notvet\n1\n",
         {"1.dat:2: error: the question's text would be read as the answer in the Aiken format"}},
        {"answer never graded right",
         "1\nQq\na\nb\notvet\n02\n",
         {"1.dat:6: error: the answer \"02\" is never graded right: write it as \"2\", with no "
          "blanks, sign or zeros"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exportQuestions(c.content, QuizFlow::Subject::Informatics).findings, c.findings);
    }
}

} // namespace
