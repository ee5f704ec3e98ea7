/*
 * Feeds small question files to the checker and to the quiz flow, so that a verdict and the
 * behaviour it describes are pinned on the same bytes. The shared constants and small builder
 * functions make the files, and a file's name decides the subject it is read as. The checker half
 * writes a file to a scratch folder, runs the check and compares the report line by line, wording
 * and order included. The quiz half writes the file through the fixture, chooses the subject,
 * presses with a chosen option and reads the recording view. A changed constant therefore has to
 * satisfy both halves, and line numbers in the expected findings follow from its line breaks.
 */
#include "check/QuestionFileCheck.h"
#include "QuizFlowFixture.h"
#include "RecordingQuizView.h"
#include "Report.h"
#include "TextLines.h"
#include "core/QuestionOrder.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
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
    // The name does two jobs: it is the file's name on disk and it selects the layout, so a test
    // that changes it may also change how the count line is read.
    std::string name; // "1.dat" or "02.dat"
    // Raw bytes with their line ends, not text in one encoding: some files hold Windows-1251, some
    // UTF-8, and the UTF-16 ones hold zero bytes.
    std::string content;
};

// Any name other than exactly "02.dat" counts as the Informatics layout, which is what lets the
// case named "my 1.dat" work without a subject of its own.
QuizFlow::Subject subjectOf(const RuleFile &file) {
    return file.name == "02.dat" ? QuizFlow::Subject::Russian : QuizFlow::Subject::Informatics;
}

// A plain literal given here becomes a string that ends at its first zero byte, so content with
// zero bytes has to arrive as a std::string built with its length.
RuleFile informatics(std::string content) { return {"1.dat", std::move(content)}; }

// One question with the options "a" and "b" and the given answer line.
RuleFile withAnswer(const std::string &answer) {
    return informatics("1\nQ\na\nb\notvet\n" + answer + "\n");
}

// Options are numbered from 1 and the answer is 1, which is valid for a count of 1 or more, so the
// number of options is the one thing a finding can be about.
RuleFile withOptions(int count) {
    std::string content = "1\nQ\n";
    for (int i = 0; i < count; ++i)
        content += "option " + std::to_string(i + 1) + "\n";
    return informatics(content + "otvet\n1\n");
}

// The rest of the file is well formed, so the finding can come from the count line alone.
const RuleFile kCountNotANumber = informatics("ten\nQ\na\nb\notvet\n1\n");
// The literal is split after the mark because a hex escape takes every hex digit that follows:
// joined, "\xBF1" would be read as one escape, not as a byte and the digit 1.
const RuleFile kByteOrderMark = informatics("\xEF\xBB\xBF"
                                            "1\nQ\na\nb\notvet\n1\n");
// Has no line at all, while kBlankFile has lines of blanks; both are expected to give the same
// finding.
const RuleFile kEmptyFile = informatics("");
// Blank, tab and both kinds of line end, to show that blank lines are passed over in the search
// for a count.
const RuleFile kBlankFile = informatics(" \r\n\t\n");
// A valid question follows the count, so that the quiz has something to show and to answer even
// though the count asks for none.
const RuleFile kCountZero = informatics("0\nQ\na\nb\notvet\n1\n");
const RuleFile kCountNegative = informatics("-1\nQ\na\nb\notvet\n1\n");
// Both questions are answerable, with answers 1 and 2; only the third that the count promises is
// absent.
const RuleFile kCountAbove = informatics("3\nQ1\na\nb\notvet\n1\nQ2\nc\nd\notvet\n2\n");
// In "02.dat" the question's text is the rest of the count's line, here nothing, so "Q" slides
// into the first option's place.
const RuleFile kCountAloneIn02 = {"02.dat", "1\nQ\na\nb\notvet\n2\n"};
const RuleFile kNoEndLine = informatics("2\nQ1\na\nb\notvet\n1\nQ2\nc\nd\n2\n");
const RuleFile kNoAnswerLine = informatics("1\nQ\na\nb\notvet\n");
const RuleFile kCountBelow = informatics("1\nQ1\na\nb\notvet\n1\n\nQ2\nc\nd\notvet\n2\n");
// The Cyrillic letters here are UTF-8, two bytes each. Files meant as proper Windows-1251 spell
// their letters as single-byte escapes instead.
const RuleFile kUtf8 = informatics("1\nВопрос?\nда\nнет\notvet\n1\n");
// "Otvet" becomes option 2 and "b" option 3, so the answer 1 stays valid and the look-alike line
// is the only thing to report.
const RuleFile kMiscasedEndLine = informatics("1\nQ\na\nOtvet\nb\notvet\n1\n");
// The blank after the word is the whole mistake; an editor that strips blanks at line ends does
// not touch it, since it stands before an escape.
const RuleFile kEndLineAndBlank = informatics("1\nQ\na\notvet \nb\notvet\n1\n");
// The first "otvet" is taken as option 1 and "a" as option 2, which makes the answer 2 valid: the
// expected warning stands alone.
const RuleFile kEndLineFirst = informatics("1\nQ\notvet\na\notvet\n2\n");
const RuleFile kEmptyOption = informatics("1\nQ\na\n\notvet\n1\n");
// The answer 1 is in range, so the lone option gives a warning at the question's line and no
// error.
const RuleFile kOneOption = informatics("1\nQ\na\notvet\n1\n");
const RuleFile kCtrlZ = informatics("1\nQ\na\x1a"
                                    "b\nc\notvet\n1\n");
const RuleFile kByte98 = informatics("1\nQ\na\x98"
                                     "b\nc\notvet\n1\n");
// The length 10 is given because the text holds zero bytes, at which a string made from the bare
// literal would end: 2 bytes of mark and 4 characters of 2 bytes. The split keeps the digit 1 out
// of the hex escape before it.
const RuleFile kUtf16 = informatics(std::string("\xFF\xFE"
                                                "1\0\n\0Q\0\n\0",
                                                10));
// The high byte comes first here, so a zero stands before the digit 1; the split keeps "\0" and
// "1" from merging into the octal escape "\01". The length is again 10: 2 for the mark, 8 for four
// characters.
const RuleFile kUtf16BigEndian = informatics(std::string("\xFE\xFF\0"
                                                         "1\0\n\0Q\0\n",
                                                         10));
// A blank line between two blocks: the second question's text is the blank.
const RuleFile kBlankBetween = informatics("2\nQ1\na\nb\notvet\n1\n\nQ2\nc\nd\notvet\n2\n");
const RuleFile kBlankAfterCount = informatics("1\n \t\nQ\na\nb\notvet\n2\n");
// The blank after the count is what the quiz takes as the question's text. The checker is expected
// to treat it like a count with nothing after it.
const RuleFile kCountAndBlankIn02 = {"02.dat", "1 \nQ\na\nb\notvet\n2\n"};
const RuleFile kCountAndTabIn02 = {"02.dat", "1\t\nQ\na\nb\notvet\n2\n"};

// A question whose second line is the given text, then "b" and the end line.
RuleFile withSecondOption(const std::string &option) {
    return informatics("1\nQ\na\n" + option + "\nb\notvet\n1\n");
}

// Answer lines the quiz never grades right for a question of options 1 and 2.
const char *const kBadAnswers[] = {"", " 2", "2 ", "02", "+2", "3", "-1", "b", "2\xA0", "2\t"};

// Returns the report split into lines, in the order the checker wrote them; a file without
// findings gives an empty list. The scratch folder is local, so nothing of one file is left for
// the next call.
Lines findingsOf(const RuleFile &file) {
    ScratchFiles files;
    files.write(file.name, file.content);
    std::ostringstream out;
    Report report(out, file.name);
    QuestionFileCheck check(file.name, subjectOf(file), report);
    // The result says whether the file could be read, not whether it has mistakes: a file full of
    // errors gives 0 too, and its findings are in the report.
    EXPECT_EQ(check.run(), 0);
    return linesOf(out.str());
}

TEST(QuestionFileCheckTest, FindsWhatTheQuizDoesWithEachMistake) {
    // The tail of a message whose start, with the line as the file has it, differs from case to
    // case.
    const std::string shownAsOption =
        "\"otvet\", which the quiz compares exactly: it is shown as an option";
    // Shared by both byte orders, since the finding is expected to be the same for either.
    const std::string utf16 =
        "the file is UTF-16 text (what Notepad calls \"Unicode\"), but the quiz reads "
        "Windows-1251: it stops at the question count with \"Invalid numeric input\"; write it "
        "in Windows-1251 with \"quiz-file recode 1.dat 1.dat.new\" and put 1.dat.new in its "
        "place";
    // Shared by the cases with a blank and with a tab after the count: neither is text for the
    // question, so the message matches that of a count with nothing after it.
    const std::string countAloneIn02 =
        "02.dat:1: error: in \"02.dat\" the first question's text must follow the count on its "
        "line: the quiz shows an empty question and takes the next line as its first option";
    // One row is one file with its complete, ordered list of findings. An empty list therefore
    // claims that the file draws no finding at all.
    struct Case {
        const char *rule;
        RuleFile file;
        Lines findings;
    };
    // The option counts sit at the edges of a whole-number division of 447 pixels: 447 / 34 = 13,
    // just a line's height, gives nothing; 35 gives 12, 447 gives 1 and 448 gives 0, which has its
    // own wording. Answers split in two ways: those like "02" or "2 ", which only need rewriting
    // as "2", and those like "3", "0" or "b", which name no option and get the range 1 to 2.
    const Case cases[] = {
        {"clean", withAnswer("2"), {}},
        {"count not a number",
         kCountNotANumber,
         {"1.dat:1: error: the question count is not a number: the quiz stops with \"Invalid "
          "numeric input\""}},
        {"byte order mark",
         kByteOrderMark,
         {"1.dat:1: error: the file starts with a UTF-8 byte order mark, which the quiz reads as "
          "part of the question count: it stops with \"Invalid numeric input\"; to remove the "
          "mark, write it in Windows-1251 with \"quiz-file recode 1.dat 1.dat.new\" and put "
          "1.dat.new in its place"}},
        {"UTF-16", kUtf16, {"1.dat:1: error: " + utf16}},
        {"UTF-16, big-endian", kUtf16BigEndian, {"1.dat:1: error: " + utf16}},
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
         {"1.dat:2:1: error: the file is UTF-8 text, but the quiz reads Windows-1251 and shows "
          "this garbled: write it in Windows-1251 with \"quiz-file recode 1.dat 1.dat.new\" and "
          "put 1.dat.new in its place"}},
        {"UTF-8 in a file whose name has a blank",
         {"my 1.dat", kUtf8.content},
         {"my 1.dat:2:1: error: the file is UTF-8 text, but the quiz reads Windows-1251 and "
          "shows this garbled: write it in Windows-1251 with \"quiz-file recode 'my 1.dat' 'my "
          "1.dat.new'\" and put my 1.dat.new in its place"}},
        {"blank line between blocks",
         kBlankBetween,
         {"1.dat:7: error: the question's line is empty: the quiz shows an empty question, with "
          "the next line \"Q2\" as its first option and every option one place further down, "
          "so the answer's number means another option"}},
        {"blank line after the count",
         kBlankAfterCount,
         {"1.dat:2: error: the question's line is empty: the quiz shows an empty question, with "
          "the next line \"Q\" as its first option and every option one place further down, so "
          "the answer's number means another option"}},
        {"count and a blank in 02.dat", kCountAndBlankIn02, {countAloneIn02}},
        {"count and a tab in 02.dat", kCountAndTabIn02, {countAloneIn02}},
        {"answer and a no-break space",
         withAnswer("2\xA0"),
         {"1.dat:6: error: the answer \"2\\u00A0\" is never graded right: write it as \"2\", "
          "with no blanks, sign or zeros"}},
        {"answer and a tab",
         withAnswer("2\t"),
         {"1.dat:6: error: the answer \"2\\t\" is never graded right: write it as \"2\", with "
          "no blanks, sign or zeros"}},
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
        // Compares whole lists, so an additional finding fails a case just as an absent one does.
        // The trace names the rule, and a failure does not keep later rows from running.
        EXPECT_EQ(findingsOf(c.file), c.findings);
    }
}

// A question that holds nothing for any rule is passed by the flow without
// the checker's calls: a mistake in a question among such questions, or in
// its answer line, is found as it is in a file of that question alone, at
// its line.
TEST(QuestionFileCheckTest, FindsEachMistakeAmongQuestionsThatHoldNone) {
    std::vector<RuleFile> rules = {
        kOneOption,
        withOptions(40),
        kMiscasedEndLine,
        kEndLineAndBlank,
        kEndLineFirst,
        kEmptyOption,
        kCtrlZ,
        kByte98,
        kUtf8,
        withSecondOption(" "),
        informatics("1\n" + std::string(200, 'W') + "\na\nb\notvet\n1\n"),
        informatics("1\nQ\na\n" + std::string(200, '\xD9') + "\notvet\n1\n"),
        informatics("1\nQ\na\rb\nc\notvet\n1\n"),
        informatics("1\n\tQ\na\nb\notvet\n1\n")};
    // Adds one file for each bad answer, among them answers that differ from a right one by a
    // single blank, tab, sign or zero.
    for (const char *answer : kBadAnswers)
        rules.push_back(withAnswer(answer));
    // The first of three options, so that an answer 3 is no option of those after it.
    const std::string quietOfThree = "Q\na\nb\nc\notvet\n1\n";
    // A question of five lines that draws no finding. It stands both before and after the tested
    // one, so the checker has to leave and take up its quick way again.
    const std::string quiet = "Q\na\nb\notvet\n1\n";
    constexpr int kQuietLines = 11;
    for (const RuleFile &alone : rules) {
        SCOPED_TRACE(alone.content);
        // Everything after the first line break, which drops the old count "1"; the new file
        // counts 4 questions.
        const std::string body = alone.content.substr(alone.content.find('\n') + 1);
        // Two such questions before it, one after.
        const RuleFile among = informatics("4\n" + quietOfThree + quiet + body + quiet);
        Lines expected;
        // The expected findings are made from the checker's own findings on the question alone, so
        // this test holds the two runs equal, while the wording is pinned by the other tests.
        for (const std::string &finding : findingsOf(alone)) {
            // "1.dat:" is 6 characters long, so the line number starts at index 6 and ends at the
            // next colon. A column stays in the tail: "1.dat:3:2: warning" becomes "1.dat:14:2:
            // warning".
            const std::size_t colon = finding.find(':', 6);
            const int line = std::stoi(finding.substr(6, colon - 6));
            ASSERT_GT(line, 1) << finding;
            expected.push_back("1.dat:" + std::to_string(line + kQuietLines) +
                               finding.substr(colon));
        }
        // Order matters too: the shifted findings must come out in the same sequence, with nothing
        // added for the quiet questions.
        EXPECT_EQ(findingsOf(among), expected);
    }
}

TEST(QuestionFileCheckTest, FindsLookAlikesOfTheEndLineAtTheirLine) {
    // Begins with a blank because the quoted line is put in front of it.
    const std::string shownAsOption =
        " is not the end line \"otvet\", which the quiz compares exactly: it is shown as an "
        "option";
    // The longer advice is for lines that hold the word and one number, such as "otvet 1", where
    // the answer was written on the end line itself. "otvet 1 2" has two numbers and is expected
    // to draw nothing.
    const std::string numbered = shownAsOption + "; write \"otvet\" alone on its line and the "
                                                 "answer's number on the next";
    struct Case {
        // Bytes as they stand in the file, while the expected message is UTF-8: the byte 0xEE must
        // come out as a Cyrillic letter even where it looks like a Latin "o".
        const char *line; // Windows-1251
        // Empty means that the line passes as an ordinary option, as "otvety" does: a longer word
        // is no look-alike.
        std::string message;
    };
    // clang-format off
    const Case cases[] = {
        {"\xEE\xF2\xE2\xE5\xF2",          "\"ответ\"" + shownAsOption},
        {"\xCE\xF2\xE2\xE5\xF2",          "\"Ответ\"" + shownAsOption},
        {"\xCE\xD2\xC2\xC5\xD2",          "\"ОТВЕТ\"" + shownAsOption},
        {"\xEEtvet",                      "\"оtvet\"" + shownAsOption},
        {"otv\xE5t",                      "\"otvеt\"" + shownAsOption},
        {"0tvet",                         "\"0tvet\"" + shownAsOption},
        {"otvet:",                        "\"otvet:\"" + shownAsOption},
        {"otvet.",                        "\"otvet.\"" + shownAsOption},
        {"\xA0otvet",                     "\"\\u00A0otvet\"" + shownAsOption},
        {"otvet 1",                       "\"otvet 1\"" + numbered},
        {"\xCE\xF2\xE2\xE5\xF2: 2",       "\"Ответ: 2\"" + numbered},
        {"otvet\t:1",                     "\"otvet\\t:1\"" + numbered},
        {"otvety",                        ""},
        {"\xEE\xF2\xE2\xE5\xF2\xFB",      ""}, // "ответы"
        {"otvet 1 2",                     ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const Lines expected =
            c.message.empty() ? Lines{} : Lines{"1.dat:4: warning: " + c.message};
        // Equality also shows that the look-alike does not end the question: "b" and the real end
        // line after it draw no finding.
        EXPECT_EQ(findingsOf(withSecondOption(c.line)), expected);
    }
    // As the end line, it is also why the question has none.
    EXPECT_EQ(findingsOf(informatics("1\nQ\na\nb\n\xCE\xF2\xE2\xE5\xF2: 2\n")),
              (Lines{"1.dat:5: warning: \"Ответ: 2\"" + numbered,
                     "1.dat:2: error: this question has no \"otvet\" line before the end of the "
                     "file: the quiz shows every line after it as an option and grades it "
                     "wrong"}));
}

// Once a line has shown that the file is not UTF-8, a line is looked at for
// byte 0x98 alone: wherever the byte stands in a question's text, an option
// or an answer line, short or long, it is found.
TEST(QuestionFileCheckTest, FindsByte98AfterTheFileIsKnownNotToBeUtf8) {
    // In UTF-8 the byte 0xC2 must be followed by a byte from 0x80 to 0xBF; here 0xEE follows, so
    // this word is enough to show that the file is not UTF-8.
    const std::string cyrillic = "\xC2\xEE\xEF\xF0\xEE\xF1"; // "Вопрос"
    const std::string long16 = "\xE4\xE0 0123456789abcd";    // "да ...", 17 bytes
    const std::string first = "2\n" + cyrillic + "\n\xE4\xE0\n\xED\xE5\xF2\notvet\n1\n";
    const std::string message =
        ": warning: byte 0x98 is no character in Windows-1251: the quiz shows a replacement mark";
    struct Case {
        const char *where;
        std::string second; // the second question's block
        // Line and column, both from 1, the column in bytes. In the 40-byte text, 6 letters and 30
        // times "x" precede the byte, so it is at 37; in the answer line, "1" and 17 bytes put it
        // at 19.
        std::string finding;
    };
    // clang-format off
    const Case cases[] = {
        {"text, short",          "Q\x98\na\nb\notvet\n1\n",                  "1.dat:7:2"},
        {"text, 17 bytes, last", long16 + "\x98\na\nb\notvet\n1\n",          "1.dat:7:18"},
        {"text, 40 bytes",       cyrillic + std::string(30, 'x') + "\x98" + "yyy\na\nb\notvet\n1\n",
                                                                                "1.dat:7:37"},
        {"option, first byte",   "Q\n\x98" + long16 + "\nb\notvet\n1\n",     "1.dat:8:1"},
        {"option, middle",       "Q\na\n" + long16 + "\x98" + long16 + "\notvet\n1\n",
                                                                                "1.dat:9:18"},
        {"answer line",          "Q\na\nb\notvet\n1" + long16 + "\x98\n",    "1.dat:11:19"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        // Joins the block to the fixed first question, so the file's count of 2 matches and no
        // finding about the count arises.
        const Lines findings = findingsOf(informatics(first + c.second));
        const std::string expected = c.finding + message;
        // Looks for the one finding among whatever else is reported: the answer line case, for
        // example, also holds an answer that is no option number.
        EXPECT_NE(std::find(findings.begin(), findings.end(), expected), findings.end())
            << "findings: " << ::testing::PrintToString(findings);
    }
}

// Where the window cuts a text is measured against the window itself in its
// own test; here, which lines are measured and how the finding reads.
TEST(QuestionFileCheckTest, WarnsOfTextsTheWindowCutsAtTheirLine) {
    // 200 wide letters, far past the window's edge, so the test does not depend on exactly where
    // the cut falls.
    const std::string wide(200, 'W');
    struct Case {
        const char *rule;
        RuleFile file;
        // Only the start of the message is fixed, since what follows it is the measured number of
        // characters that fit.
        const char *start; // of the one finding, or nullptr for none
    };
    const Case cases[] = {
        {"short texts", informatics("1\n" + std::string(20, 'W') + "\na\nb\notvet\n1\n"), nullptr},
        {"question", informatics("1\n" + wide + "\na\nb\notvet\n1\n"),
         "1.dat:2: warning: the window cuts this question at its edge with the standard font "
         "settings, 96 dpi: it shows "},
        {"option", informatics("1\nQ\na\n" + wide + "\notvet\n1\n"),
         "1.dat:4: warning: the window cuts this option at its edge with the standard font "
         "settings, 96 dpi: it shows "},
        {"question on the count's line",
         {"02.dat", "1 " + wide + "\na\nb\notvet\n1\n"},
         "02.dat:1: warning: the window cuts this question at its edge with the standard font "
         "settings, 96 dpi: it shows "},
        {"Russian option", informatics("1\nQ\na\n" + std::string(200, '\xD9') + "\notvet\n1\n"),
         "1.dat:4: warning: the window cuts this option at its edge with the standard font "
         "settings, 96 dpi: it shows "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        const Lines findings = findingsOf(c.file);
        // Rows without a start must draw no finding, and have no first finding to look at below.
        if (c.start == nullptr) {
            EXPECT_EQ(findings, Lines{});
            continue;
        }
        // Stops the test when the list is empty, so the lines below can index it, and shows that a
        // cut text is reported once.
        ASSERT_EQ(findings.size(), 1u);
        // rfind with position 0 can match only at the beginning, so 0 means that the finding
        // starts with the given text.
        EXPECT_EQ(findings[0].rfind(c.start, 0), 0u) << findings[0];
        // The blank after the count is the question's first character.
        const std::string total = subjectOf(c.file) == QuizFlow::Subject::Russian ? "201" : "200";
        // Checks the total, which comes from the file, and that a quoted end of the visible part
        // follows, without fixing where that part ends.
        EXPECT_NE(findings[0].find(" of its " + total + " characters, up to \"..."),
                  std::string::npos)
            << findings[0];
    }
}

// How many questions the quiz asks of a file when it reads the file whole, as
// its classroom mode does; -1 when the file has an error.
std::int32_t questionsAskedInAnOrder(const std::string &file, QuizFlow::Subject subject) {
    // The flow reads the file on its own, without the checker, which makes its count an
    // independent measure of what the checker claims. The order object is handed over by address
    // and must still exist when the subject is chosen.
    RecordingQuizView view;
    QuizFlow flow(view);
    const QuestionOrder fileOrder(QuestionOrder::Rules{}, 0);
    flow.useOrder(&fileOrder);
    try {
        // Reads the file by its bare name, so the caller must have written it and must keep its
        // scratch folder while this runs.
        flow.chooseSubject(subject, file);
    } catch (const EInOutError &) {
        // A count that is not a number ends here, which matches the -1 the checker gives for the
        // same file.
        return -1;
    }
    return std::int32_t(flow.askedQuestions().size());
}

// The questions the check finds the quiz asks, as the quiz's own count of them
// (the pictures beside a file are checked against it).
TEST(QuestionFileCheckTest, CountsTheQuestionsAskedAsTheQuizDoes) {
    // The number is what is asked, not what the count line says. Counts of 0 and -1 and an empty
    // file still give 1, and questions a count promises beyond the file's end are left out: count
    // 3 with two questions gives 2.
    struct Case {
        RuleFile file;
        std::int32_t asked;
    };
    // clang-format off
    const Case cases[] = {
        {withAnswer("2"),                                    1},
        {kCountAbove,                                        2},
        {kCountBelow,                                        1},
        {kCountZero,                                         1},
        {kCountNegative,                                     1},
        {kEmptyFile,                                         1},
        {kCountNotANumber,                                  -1},
        {kCountAloneIn02,                                    1},
        {kBlankBetween,                                      2},
        {kNoEndLine,                                         2},
        {informatics("2\nQ1\na\nb\notvet\n1\n\n\n"),       2},
        {informatics("3\nQ1\na\nb\notvet\n1\n"),             1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.content);
        ScratchFiles files;
        files.write(c.file.name, c.file.content);
        std::ostringstream out;
        Report report(out, c.file.name);
        QuestionFileCheck check(c.file.name, subjectOf(c.file), report);
        // A file that cannot be read has no count worth comparing. A count that is not a number
        // still gives 0 here and shows up as -1 in the next check.
        ASSERT_EQ(check.run(), 0);
        // Checker and quiz are each held to the table's number instead of to each other, so the
        // two cannot pass by being wrong in the same way.
        EXPECT_EQ(check.askedQuestions(), c.asked);
        EXPECT_EQ(questionsAskedInAnOrder(c.file.name, subjectOf(c.file)), c.asked);
    }
}

TEST(QuestionFileCheckTest, FindsNothingInTheSamples) {
    // Pairs each sample with its subject by hand, since there is no RuleFile here for subjectOf to
    // look at.
    for (const auto &[name, subject] : {std::pair{"1.dat", QuizFlow::Subject::Informatics},
                                        std::pair{"02.dat", QuizFlow::Subject::Russian}}) {
        SCOPED_TRACE(name);
        std::ostringstream out;
        Report report(out, name);
        // The sample is read from its own folder, which the macro gives as a string literal, while
        // the report gets the bare name as in the other tests.
        QuestionFileCheck check(std::string(SAMPLES_DIR "/") + name, subject, report);
        EXPECT_EQ(check.run(), 0);
        EXPECT_EQ(out.str(), "");
    }
}

TEST(QuestionFileCheckTest, CountsLinesAsTheQuizReadsThem) {
    // Each layout holds one small mistake, mostly a lone option, as a marker: the line in its
    // finding shows how the lines before it were counted.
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
        // The rows without a line end at the close of the file must match as exactly as the
        // others: the last line still counts as an answer line.
        EXPECT_EQ(findingsOf(c.file), c.findings);
    }
}

TEST(QuestionFileCheckTest, ReportsEveryMistakeOnceInTheOrderFound) {
    const RuleFile file = informatics("4\nQ1\na\n\notvet\n02\nQ2\nOtvet\nb\notvet\n2\nQ3\nc\n");
    // Long messages, each written in two pieces.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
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
    // NOLINTEND(bugprone-suspicious-missing-comma)
}

TEST(QuestionFileCheckTest, HugeCountEndsWithTheFile) {
    // "$" marks a hexadecimal number, here 2147483647, the largest 32-bit signed value. One
    // question is present, so 2147483646 are empty; the check has to get this by subtraction at
    // the file's end and not by stepping through the count.
    EXPECT_EQ(findingsOf(informatics("$7FFFFFFF\nQ\na\nb\notvet\n1\n")),
              (Lines{"1.dat:1: error: the count is 2147483647, but the file has 1 question: the "
                     "quiz adds 2147483646 empty questions, graded wrong"}));
}

TEST(QuestionFileCheckTest, FileThatCannotBeReadGivesItsCode) {
    ScratchFiles files;
    // A folder under the file's name is something that exists but cannot be read as a file, which
    // sets it apart from the absent file below.
    files.makeFolder("1.dat");
    std::ostringstream out;
    Report report(out, "1.dat");
    QuestionFileCheck folder("1.dat", QuizFlow::Subject::Informatics, report);
    // The folder gives 5 and the absent file 2, the code the quiz flow also gives for a file it
    // does not find.
    EXPECT_EQ(folder.run(), 5);
    QuestionFileCheck missing("missing.dat", QuizFlow::Subject::Informatics, report);
    EXPECT_EQ(missing.run(), 2);
    // Both checks share one report, so a single look at the end shows that neither wrote a
    // finding: a reading failure is told by the code alone.
    EXPECT_EQ(out.str(), "");
}

// The same files through the quiz flow.
class RulesThroughTheQuiz : public QuizFlowFixture {
  protected:
    // Writes the file and chooses its subject, which shows the first question or gives back what
    // was raised. A test may call it repeatedly: a file of the same name is replaced and the
    // results start again, as the loops below rely on.
    Raised play(const RuleFile &file) {
        files.write(file.name, file.content);
        return subjectOf(file) == QuizFlow::Subject::Russian ? choose2() : choose1();
    }

    // Presses with the option selected (from 0, -1 for none).
    Raised pressWith(int selected) {
        // Counted from 0, while answers in the files count from 1: index 1 means the answer "2",
        // and -1, for no selection, matches "0".
        view.selected = selected;
        return press();
    }
};

TEST_F(RulesThroughTheQuiz, CountThatIsNoNumberStopsTheQuiz) {
    for (const RuleFile *file : {&kCountNotANumber, &kByteOrderMark, &kUtf16, &kUtf16BigEndian}) {
        SCOPED_TRACE(file->content);
        // The message is the one the checker quotes in its findings for these four files.
        EXPECT_EQ(play(*file).message, "Invalid numeric input");
        // The caption is still the prompt from before the choice, so no part of the file was
        // shown.
        EXPECT_EQ(view.caption, cp1251("Отметьте верный ответ"));
    }
}

TEST_F(RulesThroughTheQuiz, NoCountAboveZeroGradesTheRightAnswerAsNothing) {
    // Right and wrong are the texts the view shows. Wrong is the count less the right answers: for
    // count 0 and one right answer 0 - 1 = -1, for count -1 it is -2, and for a file without a
    // count 0.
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
        // The percentage stays 0 and the mark "2" even where one answer was counted as right.
        expectResults(c.right, c.wrong, 0, "2");
    }
}

TEST_F(RulesThroughTheQuiz, CountAboveTheQuestionsAddsAnEmptyOneGradedWrong) {
    // Answers both real questions rightly, so that whatever is graded wrong at the end comes from
    // the empty question.
    ASSERT_EQ(play(kCountAbove).code, 0);
    ASSERT_EQ(pressWith(0).code, 0);
    ASSERT_EQ(pressWith(1).code, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_TRUE(view.options.empty());
    ASSERT_EQ(pressWith(-1).code, 0);
    // Two right of three is 66.67 percent, cut to 66.
    expectResults("2", "1", 66, "3");
}

TEST_F(RulesThroughTheQuiz, CountAloneIn02ShowsAnEmptyQuestionWithItsTextAsAnOption) {
    for (const RuleFile *file : {&kCountAloneIn02, &kCountAndBlankIn02, &kCountAndTabIn02}) {
        SCOPED_TRACE(file->content);
        ASSERT_EQ(play(*file).code, 0);
        // The caption may be empty, a blank or a tab, depending on what follows the count, so the
        // check is that it holds nothing else.
        EXPECT_TRUE(view.caption.find_first_not_of(" \t") == std::string::npos) << view.caption;
        EXPECT_EQ(view.options, (Lines{"Q", "a", "b"}));
    }
}

TEST_F(RulesThroughTheQuiz, BlankQuestionLineShowsAnEmptyQuestionWithItsOptionsMovedDown) {
    ASSERT_EQ(play(kBlankBetween).code, 0);
    // Answers the first question rightly, which gives the 1 that the count of right answers is
    // compared with further down.
    ASSERT_EQ(pressWith(0).code, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_EQ(view.options, (Lines{"Q2", "c", "d"}));
    // The teacher's answer 2 meant "d", the option now third; "c" is graded right.
    ASSERT_EQ(pressWith(2).code, 0);
    // Still the 1 from the first question: choosing "d", the third option, added nothing.
    EXPECT_EQ(view.right, "1");
    ASSERT_EQ(play(kBlankAfterCount).code, 0);
    // The blanks are kept as they stand in the file, though the question looks empty to a reader.
    EXPECT_EQ(view.caption, " \t");
    EXPECT_EQ(view.options, (Lines{"Q", "a", "b"}));
}

// The misnamed files that check names: the quiz, in their folder, does not find them.
TEST_F(RulesThroughTheQuiz, MisnamedFileIsNotFound) {
    // The flag picks the choice to make, since subjectOf knows only the right name of the second
    // file and would take "02.DAT" for Informatics.
    struct Case {
        const char *name;
        bool informatics;
    };
    const Case cases[] = {
        {"1.DAT", true},   {"1.dat.txt", true},   {"01.dat", true},
        {"02.DAT", false}, {"02.dat.txt", false}, {"2.dat", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each name, so that no file of an earlier row can be found in its place.
        ScratchFiles folder;
        folder.write(c.name, "1\nQ\na\nb\notvet\n1\n");
        // The content is a valid file, so the code 2 can come from the name alone. The first name
        // of each row shows that letter case counts.
        EXPECT_EQ((c.informatics ? choose1() : choose2()).code, 2);
    }
}

TEST_F(RulesThroughTheQuiz, QuestionWithoutEndLineTakesTheRestAsOptionsAndIsGradedWrong) {
    // Goes through no selection and each of the three options, to show that no choice is graded
    // right. The file is played anew each time because a press ends the question.
    for (int selected = -1; selected < 3; ++selected) {
        SCOPED_TRACE(selected);
        ASSERT_EQ(play(kNoEndLine).code, 0);
        ASSERT_EQ(pressWith(0).code, 0);
        EXPECT_EQ(view.options, (Lines{"c", "d", "2"}));
        ASSERT_EQ(pressWith(selected).code, 0);
        // The one right answer is that of the first question; one of two gives 50 percent.
        expectResults("1", "1", 50, "3");
    }
}

TEST_F(RulesThroughTheQuiz, AnswerThatIsNoOptionNumberIsNeverGradedRight) {
    // This local list hides the fixture's member of the same name within the test, while play
    // still writes through the member.
    std::vector<RuleFile> files = {kNoAnswerLine};
    for (const char *answer : kBadAnswers)
        files.push_back(withAnswer(answer));
    for (const RuleFile &file : files) {
        // No selection and both options, so each thing a pupil could do with this question is
        // tried.
        for (int selected = -1; selected < 2; ++selected) {
            SCOPED_TRACE(file.content + " with option " + std::to_string(selected + 1));
            ASSERT_EQ(play(file).code, 0);
            ASSERT_EQ(pressWith(selected).code, 0);
            // With one question in the file, "0" means that this very press was not graded right.
            EXPECT_EQ(view.right, "0");
        }
    }
    // "0" is graded right only when nothing is selected, which no option means.
    ASSERT_EQ(play(withAnswer("0")).code, 0);
    // No selection is graded as option 0, which equals the answer "0". That is why "0" is not
    // among kBadAnswers.
    ASSERT_EQ(pressWith(-1).code, 0);
    EXPECT_EQ(view.right, "1");
    ASSERT_EQ(play(withAnswer("2")).code, 0);
    // The counterpart to the loop above: the plain answer "2" is graded right with the second
    // option, so the zeros there come from the answer lines and not from the way the test presses.
    ASSERT_EQ(pressWith(1).code, 0);
    EXPECT_EQ(view.right, "1");
}

TEST_F(RulesThroughTheQuiz, CountBelowTheQuestionsNeverAsksTheRest) {
    ASSERT_EQ(play(kCountBelow).code, 0);
    ASSERT_EQ(pressWith(0).code, 0);
    // The result comes after one press, with 1 of 1 right, although a second question stands in
    // the file.
    expectResults("1", "0", 100, "5");
}

TEST_F(RulesThroughTheQuiz, Utf8TextIsShownGarbled) {
    ASSERT_EQ(play(kUtf8).code, 0);
    EXPECT_NE(decodeCp1251(view.caption), QString::fromUtf8("Вопрос?"));
    // Each UTF-8 byte is shown as a letter of its own, so the 6 letters become 12 characters,
    // while "?" is the same single byte in both encodings.
    EXPECT_EQ(decodeCp1251(view.caption), QString::fromUtf8("Р’РѕРїСЂРѕСЃ?"));
}

TEST_F(RulesThroughTheQuiz, LinesLikeTheEndLineAreShownAsOptions) {
    // The file is held by reference, and some rows bind it to a temporary. Brace initialization
    // keeps those temporaries alive as long as the array; with a constructor in Case they would be
    // gone before the loop.
    struct Case {
        const RuleFile &file;
        Lines options;
    };
    const Case cases[] = {
        {kMiscasedEndLine, {"a", "Otvet", "b"}},
        {kEndLineAndBlank, {"a", "otvet ", "b"}},
        {kEndLineFirst, {"otvet", "a"}},
        {withSecondOption("\xCE\xF2\xE2\xE5\xF2: 2"), {"a", "\xCE\xF2\xE2\xE5\xF2: 2", "b"}},
        {withSecondOption("\xEEtvet"), {"a", "\xEEtvet", "b"}},
        {withSecondOption("otvet 1"), {"a", "otvet 1", "b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.content);
        ASSERT_EQ(play(c.file).code, 0);
        // Also shows where the list stops: the exact "otvet" that ends the question and the answer
        // after it are not among the options.
        EXPECT_EQ(view.options, c.options);
    }
}

TEST_F(RulesThroughTheQuiz, EmptyAndLoneOptionsAreShown) {
    ASSERT_EQ(play(kEmptyOption).code, 0);
    // The empty line is kept as an option of its own instead of being dropped, so the answer
    // numbers of later options count it.
    EXPECT_EQ(view.options, (Lines{"a", ""}));
    ASSERT_EQ(play(kOneOption).code, 0);
    EXPECT_EQ(view.options, (Lines{"a"}));
}

TEST_F(RulesThroughTheQuiz, EveryOneOfManyOptionsIsShown) {
    // The window shares 447 pixels among them (its own tests show the layout).
    for (int count : {35, 448}) {
        ASSERT_EQ(play(withOptions(count)).code, 0);
        // Only the number given to the view is checked; the recording view has no pixels, so 448
        // options arrive here although the window could not show them.
        EXPECT_EQ(view.options.size(), static_cast<std::size_t>(count));
    }
}

TEST_F(RulesThroughTheQuiz, CtrlZEndsTheLineAndByte98IsNoCharacter) {
    ASSERT_EQ(play(kCtrlZ).code, 0);
    // "b", after the Ctrl-Z, is gone, and "c" from the next line is the second option: the byte
    // ends a line, not the file.
    EXPECT_EQ(view.options, (Lines{"a", "c"}));
    ASSERT_EQ(play(kByte98).code, 0);
    // The expected bytes EF BF BD are U+FFFD, the replacement character, in UTF-8. The literal is
    // split so that "b" is not read as part of the hex escape.
    EXPECT_EQ(decodeCp1251(view.options[0]), QString::fromUtf8("a\xEF\xBF\xBD"
                                                               "b"));
}

} // namespace
