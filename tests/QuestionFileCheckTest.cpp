#include "QuestionFileCheck.h"
#include "CodePage.h"
#include "QuizFlowFixture.h"
#include "Report.h"
#include "TextLines.h"

#include <QString>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// The checker's rules, each on a small file: first what the checker says of
// it, then the same file played through the quiz flow, to show that the
// verdict is what the quiz does.
namespace {

using Lines = std::vector<std::string>;

// A question file, its layout given by its name.
struct RuleFile {
    std::string name; // "1.dat" or "02.dat"
    std::string content;
};

QuizFlow::Subject subjectOf(const RuleFile &file) {
    return file.name == "02.dat" ? QuizFlow::Subject::Russian : QuizFlow::Subject::Informatics;
}

RuleFile informatics(std::string content) { return {"1.dat", std::move(content)}; }

// One question with the options "a" and "b" and the given answer line.
RuleFile withAnswer(const std::string &answer) {
    return informatics("1\nQ\na\nb\notvet\n" + answer + "\n");
}

RuleFile withOptions(int count) {
    std::string content = "1\nQ\n";
    for (int i = 0; i < count; ++i)
        content += "option " + std::to_string(i + 1) + "\n";
    return informatics(content + "otvet\n1\n");
}

const RuleFile kCountNotANumber = informatics("ten\nQ\na\nb\notvet\n1\n");
const RuleFile kByteOrderMark = informatics("\xEF\xBB\xBF"
                                            "1\nQ\na\nb\notvet\n1\n");
const RuleFile kEmptyFile = informatics("");
const RuleFile kBlankFile = informatics(" \r\n\t\n");
const RuleFile kCountZero = informatics("0\nQ\na\nb\notvet\n1\n");
const RuleFile kCountNegative = informatics("-1\nQ\na\nb\notvet\n1\n");
const RuleFile kCountAbove = informatics("3\nQ1\na\nb\notvet\n1\nQ2\nc\nd\notvet\n2\n");
const RuleFile kCountAloneIn02 = {"02.dat", "1\nQ\na\nb\notvet\n2\n"};
const RuleFile kNoEndLine = informatics("2\nQ1\na\nb\notvet\n1\nQ2\nc\nd\n2\n");
const RuleFile kNoAnswerLine = informatics("1\nQ\na\nb\notvet\n");
const RuleFile kCountBelow = informatics("1\nQ1\na\nb\notvet\n1\n\nQ2\nc\nd\notvet\n2\n");
const RuleFile kUtf8 = informatics("1\nВопрос?\nда\nнет\notvet\n1\n");
const RuleFile kMiscasedEndLine = informatics("1\nQ\na\nOtvet\nb\notvet\n1\n");
const RuleFile kEndLineAndBlank = informatics("1\nQ\na\notvet \nb\notvet\n1\n");
const RuleFile kEndLineFirst = informatics("1\nQ\notvet\na\notvet\n2\n");
const RuleFile kEmptyOption = informatics("1\nQ\na\n\notvet\n1\n");
const RuleFile kOneOption = informatics("1\nQ\na\notvet\n1\n");
const RuleFile kCtrlZ = informatics("1\nQ\na\x1a"
                                    "b\nc\notvet\n1\n");
const RuleFile kByte98 = informatics("1\nQ\na\x98"
                                     "b\nc\notvet\n1\n");

// Answer lines the quiz never grades right for a question of options 1 and 2.
const char *const kBadAnswers[] = {"", " 2", "2 ", "02", "+2", "3", "-1", "b"};

Lines findingsOf(const RuleFile &file) {
    ScratchFiles files;
    files.write(file.name, file.content);
    std::ostringstream out;
    Report report(out, file.name);
    QuestionFileCheck check(file.name, subjectOf(file), report);
    EXPECT_EQ(check.run(), 0);
    return linesOf(out.str());
}

TEST(QuestionFileCheckTest, FindsWhatTheQuizDoesWithEachMistake) {
    const std::string shownAsOption =
        "\"otvet\", which the quiz compares exactly: it is shown as an option";
    struct Case {
        const char *rule;
        RuleFile file;
        Lines findings;
    };
    const Case cases[] = {
        {"clean", withAnswer("2"), {}},
        {"count not a number",
         kCountNotANumber,
         {"1.dat:1: error: the question count is not a number: the quiz stops with \"Invalid "
          "numeric input\""}},
        {"byte order mark",
         kByteOrderMark,
         {"1.dat:1: error: the file starts with a UTF-8 byte order mark, which the quiz reads as "
          "part of the question count: it stops with \"Invalid numeric input\""}},
        {"empty file",
         kEmptyFile,
         {"1.dat:1: error: the file is empty: the quiz finds no question count and grades "
          "nothing"}},
        {"blank file",
         kBlankFile,
         {"1.dat:1: error: the file is empty: the quiz finds no question count and grades "
          "nothing"}},
        {"count 0",
         kCountZero,
         {"1.dat:1: error: the question count is 0: the quiz grades no question"}},
        {"count below 0",
         kCountNegative,
         {"1.dat:1: error: the question count is -1: the quiz grades no question"}},
        {"count above the questions",
         kCountAbove,
         {"1.dat:1: error: the count is 3, but the file has 2 questions: the quiz adds 1 empty "
          "question, graded wrong"}},
        {"count alone in 02.dat",
         kCountAloneIn02,
         {"02.dat:1: error: in \"02.dat\" the first question's text must follow the count on its "
          "line: the quiz shows an empty question and takes the next line as its first option"}},
        {"no end line",
         kNoEndLine,
         {"1.dat:7: error: this question has no \"otvet\" line before the end of the file: the "
          "quiz shows every line after it as an option and grades it wrong"}},
        {"empty answer",
         withAnswer(""),
         {"1.dat:6: error: the answer line is empty: it must be the number of the right option, "
          "from 1 to 2"}},
        {"blank before the answer",
         withAnswer(" 2"),
         {"1.dat:6: error: the answer \" 2\" is never graded right: write it as \"2\", with no "
          "blanks, sign or zeros"}},
        {"blank after the answer",
         withAnswer("2 "),
         {"1.dat:6: error: the answer \"2 \" is never graded right: write it as \"2\", with no "
          "blanks, sign or zeros"}},
        {"leading zero",
         withAnswer("02"),
         {"1.dat:6: error: the answer \"02\" is never graded right: write it as \"2\", with no "
          "blanks, sign or zeros"}},
        {"sign",
         withAnswer("+2"),
         {"1.dat:6: error: the answer \"+2\" is never graded right: write it as \"2\", with no "
          "blanks, sign or zeros"}},
        {"beyond the options",
         withAnswer("3"),
         {"1.dat:6: error: the answer \"3\" must be the number of the right option, from 1 to 2"}},
        {"answer 0",
         withAnswer("0"),
         {"1.dat:6: error: the answer \"0\" must be the number of the right option, from 1 to 2"}},
        {"not a number",
         withAnswer("b"),
         {"1.dat:6: error: the answer \"b\" must be the number of the right option, from 1 to 2"}},
        {"no answer line",
         kNoAnswerLine,
         {"1.dat:5: error: the file ends after \"otvet\" without the answer line: the quiz grades "
          "this question wrong"}},
        {"count below the questions",
         kCountBelow,
         {"1.dat:8: warning: the count is 1, so the quiz never asks this question or any after "
          "it"}},
        {"UTF-8",
         kUtf8,
         {"1.dat:2:1: warning: the file is UTF-8 text, but the quiz reads Windows-1251 and shows "
          "this garbled: convert the file with \"quiz-file recode 1.dat 1.dat.new && mv "
          "1.dat.new 1.dat\", or write it in Aiken and use \"quiz-file import\""}},
        {"UTF-8 in a file whose name has a blank",
         {"my 1.dat", kUtf8.content},
         {"my 1.dat:2:1: warning: the file is UTF-8 text, but the quiz reads Windows-1251 and "
          "shows this garbled: convert the file with \"quiz-file recode 'my 1.dat' 'my "
          "1.dat.new' && mv 'my 1.dat.new' 'my 1.dat'\", or write it in Aiken and use "
          "\"quiz-file import\""}},
        {"end line but for case",
         kMiscasedEndLine,
         {"1.dat:4: warning: \"Otvet\" is not the end line " + shownAsOption}},
        {"end line and a blank",
         kEndLineAndBlank,
         {"1.dat:4: warning: \"otvet \" is not the end line " + shownAsOption}},
        {"end line right after the question",
         kEndLineFirst,
         {"1.dat:3: warning: \"otvet\" right after the question's text is taken as its first "
          "option: the quiz reads on to the next \"otvet\""}},
        {"empty option", kEmptyOption, {"1.dat:4: warning: option 2 is empty"}},
        {"one option", kOneOption, {"1.dat:2: warning: this question has only one option"}},
        {"34 options", withOptions(34), {}},
        {"35 options",
         withOptions(35),
         {"1.dat:2: warning: this question has 35 options: the quiz makes each option button 12 "
          "pixels high, lower than a line of text (13)"}},
        {"447 options",
         withOptions(447),
         {"1.dat:2: warning: this question has 447 options: the quiz makes each option button 1 "
          "pixels high, lower than a line of text (13)"}},
        {"448 options",
         withOptions(448),
         {"1.dat:2: warning: this question has 448 options: the quiz makes its option buttons 0 "
          "pixels high, and none can be seen"}},
        {"Ctrl-Z",
         kCtrlZ,
         {"1.dat:3: warning: a Ctrl-Z byte ends this line: the quiz does not read the rest of "
          "it"}},
        {"byte 0x98",
         kByte98,
         {"1.dat:3:2: warning: byte 0x98 is no character in Windows-1251: the quiz shows a "
          "replacement mark"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(findingsOf(c.file), c.findings);
    }
}

TEST(QuestionFileCheckTest, FindsNothingInTheSamples) {
    for (const auto &[name, subject] : {std::pair{"1.dat", QuizFlow::Subject::Informatics},
                                        std::pair{"02.dat", QuizFlow::Subject::Russian}}) {
        SCOPED_TRACE(name);
        std::ostringstream out;
        Report report(out, name);
        QuestionFileCheck check(std::string(SAMPLES_DIR "/") + name, subject, report);
        EXPECT_EQ(check.run(), 0);
        EXPECT_EQ(out.str(), "");
    }
}

TEST(QuestionFileCheckTest, CountsLinesAsTheQuizReadsThem) {
    struct Case {
        const char *layout;
        RuleFile file;
        Lines findings;
    };
    const Case cases[] = {
        {"CR LF",
         informatics("2\r\nQ1\r\na\r\nb\r\notvet\r\n1\r\nQ2\r\nc\r\nd\r\notvet\r\n02\r\n"),
         {"1.dat:11: error: the answer \"02\" is never graded right: write it as \"2\", with no "
          "blanks, sign or zeros"}},
        {"blank lines before the count",
         informatics("\n\n1\nQ\na\notvet\n1\n"),
         {"1.dat:4: warning: this question has only one option"}},
        {"count after blank lines, alone in 02.dat",
         {"02.dat", "\r\n 1\r\nQ\r\na\r\notvet\r\n2\r\n"},
         {"02.dat:2: error: in \"02.dat\" the first question's text must follow the count on its "
          "line: the quiz shows an empty question and takes the next line as its first option"}},
        {"question on the count's line",
         {"02.dat", "1 Q\na\notvet\n1\n"},
         {"02.dat:1: warning: this question has only one option"}},
        {"lone CR",
         informatics("1\nQ\na\rb\notvet\n1\n"),
         {"1.dat:2: warning: this question has only one option"}},
        {"two Ctrl-Zs on one line",
         informatics("1\nQ\na\x1a"
                     "b\x1a"
                     "c\nd\notvet\n3\n"),
         {"1.dat:3: warning: a Ctrl-Z byte ends this line: the quiz does not read the rest of "
          "it",
          "1.dat:3: warning: option 2 is empty"}},
        {"no line end after the last line",
         informatics("1\nQ\na\notvet\n1"),
         {"1.dat:2: warning: this question has only one option"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(findingsOf(c.file), c.findings);
    }
}

TEST(QuestionFileCheckTest, ReportsEveryMistakeOnceInTheOrderFound) {
    const RuleFile file = informatics("4\nQ1\na\n\notvet\n02\nQ2\nOtvet\nb\notvet\n2\nQ3\nc\n");
    EXPECT_EQ(findingsOf(file),
              (Lines{"1.dat:4: warning: option 2 is empty",
                     "1.dat:6: error: the answer \"02\" is never graded right: write it as \"2\", "
                     "with no blanks, sign or zeros",
                     "1.dat:8: warning: \"Otvet\" is not the end line \"otvet\", which the quiz "
                     "compares exactly: it is shown as an option",
                     "1.dat:12: error: this question has no \"otvet\" line before the end of the "
                     "file: the quiz shows every line after it as an option and grades it wrong",
                     "1.dat:1: error: the count is 4, but the file has 3 questions: the quiz adds "
                     "1 empty question, graded wrong"}));
}

TEST(QuestionFileCheckTest, HugeCountEndsWithTheFile) {
    EXPECT_EQ(findingsOf(informatics("$7FFFFFFF\nQ\na\nb\notvet\n1\n")),
              (Lines{"1.dat:1: error: the count is 2147483647, but the file has 1 question: the "
                     "quiz adds 2147483646 empty questions, graded wrong"}));
}

TEST(QuestionFileCheckTest, FileThatCannotBeReadGivesItsCode) {
    ScratchFiles files;
    files.makeFolder("1.dat");
    std::ostringstream out;
    Report report(out, "1.dat");
    QuestionFileCheck folder("1.dat", QuizFlow::Subject::Informatics, report);
    EXPECT_EQ(folder.run(), 5);
    QuestionFileCheck missing("missing.dat", QuizFlow::Subject::Informatics, report);
    EXPECT_EQ(missing.run(), 2);
    EXPECT_EQ(out.str(), "");
}

// The same files through the quiz flow.
class RulesThroughTheQuiz : public QuizFlowFixture {
  protected:
    Raised play(const RuleFile &file) {
        files.write(file.name, file.content);
        return subjectOf(file) == QuizFlow::Subject::Russian ? choose2() : choose1();
    }

    // Presses with the option selected (from 0, -1 for none).
    Raised pressWith(int selected) {
        view.selected = selected;
        return press();
    }
};

TEST_F(RulesThroughTheQuiz, CountThatIsNoNumberStopsTheQuiz) {
    for (const RuleFile *file : {&kCountNotANumber, &kByteOrderMark}) {
        SCOPED_TRACE(file->content);
        EXPECT_EQ(play(*file).message, "Invalid numeric input");
        EXPECT_EQ(view.caption, cp1251("Отметьте верный ответ"));
    }
}

TEST_F(RulesThroughTheQuiz, NoCountAboveZeroGradesTheRightAnswerAsNothing) {
    struct Case {
        const RuleFile &file;
        const char *right;
        const char *wrong;
    };
    const Case cases[] = {
        {kEmptyFile, "0", "0"},
        {kBlankFile, "0", "0"},
        {kCountZero, "1", "-1"},
        {kCountNegative, "1", "-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.content);
        ASSERT_EQ(play(c.file).code, 0);
        ASSERT_EQ(pressWith(0).code, 0);
        expectResults(c.right, c.wrong, 0, "2");
    }
}

TEST_F(RulesThroughTheQuiz, CountAboveTheQuestionsAddsAnEmptyOneGradedWrong) {
    ASSERT_EQ(play(kCountAbove).code, 0);
    ASSERT_EQ(pressWith(0).code, 0);
    ASSERT_EQ(pressWith(1).code, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_TRUE(view.options.empty());
    ASSERT_EQ(pressWith(-1).code, 0);
    expectResults("2", "1", 66, "3");
}

TEST_F(RulesThroughTheQuiz, CountAloneIn02ShowsAnEmptyQuestionWithItsTextAsAnOption) {
    ASSERT_EQ(play(kCountAloneIn02).code, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_EQ(view.options, (Lines{"Q", "a", "b"}));
}

TEST_F(RulesThroughTheQuiz, QuestionWithoutEndLineTakesTheRestAsOptionsAndIsGradedWrong) {
    for (int selected = -1; selected < 3; ++selected) {
        SCOPED_TRACE(selected);
        ASSERT_EQ(play(kNoEndLine).code, 0);
        ASSERT_EQ(pressWith(0).code, 0);
        EXPECT_EQ(view.options, (Lines{"c", "d", "2"}));
        ASSERT_EQ(pressWith(selected).code, 0);
        expectResults("1", "1", 50, "3");
    }
}

TEST_F(RulesThroughTheQuiz, AnswerThatIsNoOptionNumberIsNeverGradedRight) {
    std::vector<RuleFile> files = {kNoAnswerLine};
    for (const char *answer : kBadAnswers)
        files.push_back(withAnswer(answer));
    for (const RuleFile &file : files) {
        for (int selected = -1; selected < 2; ++selected) {
            SCOPED_TRACE(file.content + " with option " + std::to_string(selected + 1));
            ASSERT_EQ(play(file).code, 0);
            ASSERT_EQ(pressWith(selected).code, 0);
            EXPECT_EQ(view.right, "0");
        }
    }
    // "0" is graded right only when nothing is selected, which no option means.
    ASSERT_EQ(play(withAnswer("0")).code, 0);
    ASSERT_EQ(pressWith(-1).code, 0);
    EXPECT_EQ(view.right, "1");
    ASSERT_EQ(play(withAnswer("2")).code, 0);
    ASSERT_EQ(pressWith(1).code, 0);
    EXPECT_EQ(view.right, "1");
}

TEST_F(RulesThroughTheQuiz, CountBelowTheQuestionsNeverAsksTheRest) {
    ASSERT_EQ(play(kCountBelow).code, 0);
    ASSERT_EQ(pressWith(0).code, 0);
    expectResults("1", "0", 100, "5");
}

TEST_F(RulesThroughTheQuiz, Utf8TextIsShownGarbled) {
    ASSERT_EQ(play(kUtf8).code, 0);
    EXPECT_NE(decodeCp1251(view.caption), QString::fromUtf8("Вопрос?"));
    EXPECT_EQ(decodeCp1251(view.caption), QString::fromUtf8("Р’РѕРїСЂРѕСЃ?"));
}

TEST_F(RulesThroughTheQuiz, LinesLikeTheEndLineAreShownAsOptions) {
    struct Case {
        const RuleFile &file;
        Lines options;
    };
    const Case cases[] = {
        {kMiscasedEndLine, {"a", "Otvet", "b"}},
        {kEndLineAndBlank, {"a", "otvet ", "b"}},
        {kEndLineFirst, {"otvet", "a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.content);
        ASSERT_EQ(play(c.file).code, 0);
        EXPECT_EQ(view.options, c.options);
    }
}

TEST_F(RulesThroughTheQuiz, EmptyAndLoneOptionsAreShown) {
    ASSERT_EQ(play(kEmptyOption).code, 0);
    EXPECT_EQ(view.options, (Lines{"a", ""}));
    ASSERT_EQ(play(kOneOption).code, 0);
    EXPECT_EQ(view.options, (Lines{"a"}));
}

TEST_F(RulesThroughTheQuiz, EveryOneOfManyOptionsIsShown) {
    // The window shares 447 pixels among them (its own tests show the layout).
    for (int count : {35, 448}) {
        ASSERT_EQ(play(withOptions(count)).code, 0);
        EXPECT_EQ(view.options.size(), static_cast<std::size_t>(count));
    }
}

TEST_F(RulesThroughTheQuiz, CtrlZEndsTheLineAndByte98IsNoCharacter) {
    ASSERT_EQ(play(kCtrlZ).code, 0);
    EXPECT_EQ(view.options, (Lines{"a", "c"}));
    ASSERT_EQ(play(kByte98).code, 0);
    EXPECT_EQ(decodeCp1251(view.options[0]), QString::fromUtf8("a\xEF\xBF\xBD"
                                                               "b"));
}

} // namespace
