/*
 * Checks the conversion between GIFT text and Question values in both directions, with the
 * findings printed on the way. Reading tests go through import(), which feeds the text to a
 * GiftReader whole and then byte by byte and wants equal results. Writing tests collect the output
 * of writeGiftQuestion(), and one of them reads it back. The later tests call runQuizFile() on
 * real files and check exit status, messages and written file together. Expected behaviour sits
 * mostly in tables of cases, where the number closing a Question is that of its right option,
 * counted from 1.
 */
#include "QuizFileCommand.h"
#include "Report.h"
#include "ScratchFiles.h"
#include "TextLines.h"
#include "check/QuestionFileCheck.h"
#include "convert/GiftReader.h"
#include "convert/GiftWriter.h"
#include "convert/MoodleText.h"
#include "convert/Question.h"
#include "convert/QuestionFileText.h"
#include "platform/core/CodePage.h"

#include <QString>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Questions = std::vector<Question>;

// Questions hold Windows-1251 text while GIFT input and this source are UTF-8, so an expected text
// with Cyrillic letters has to pass through here. Pure ASCII is the same in both encodings and is
// written directly in the tables.
std::string cp1251(const char *utf8) { return encodeCp1251(QString::fromUtf8(utf8)); }

// What one run of the reader gave: the questions in the order they were handed over, and the
// report's output split into lines.
struct Imported {
    Questions questions;
    Lines findings;
};

// The reader hands over questions through the callback, which holds a reference to imported, and
// writes findings through report into out. Those three are declared before the reader so that they
// outlive it.
Imported importIn(const std::string &gift, std::size_t pieceSize) {
    std::ostringstream out;
    Report report(out, "in.gift");
    Imported imported;
    GiftReader reader(report, false, [&imported](const Question &question) {
        imported.questions.push_back(question);
    });
    // pieceSize must be above 0, or the loop would never advance. substr() shortens the last
    // piece, and an empty text skips the loop and goes straight to finish().
    for (std::size_t at = 0; at < gift.size(); at += pieceSize)
        reader.feed(std::string_view(gift).substr(at, pieceSize));
    // Has to come before out is read: the end of the text can end a question, and only there can
    // it be known that the file holds none.
    reader.finish();
    imported.findings = linesOf(out.str());
    return imported;
}

// The file given whole, and byte by byte: the same questions and findings.
Imported import(const std::string &gift) {
    // max() keeps the piece size above 0 when the text is empty.
    Imported whole = importIn(gift, std::max<std::size_t>(gift.size(), 1));
    // One byte at a time splits UTF-8 characters, CR LF pairs, escapes and the byte order mark
    // between calls of feed(). Each case thereby also tests what the reader has to remember from
    // one piece to the next.
    const Imported bytes = importIn(gift, 1);
    EXPECT_EQ(bytes.questions, whole.questions);
    EXPECT_EQ(bytes.findings, whole.findings);
    return whole;
}

// Each finding starts as expected: "in.gift:" and then, say, "3: error: a \"#\"".
void expectFindings(const Lines &findings, const Lines &expected) {
    // Leaves this function when the counts differ, so the loop cannot index past the end of
    // findings. The caller's test goes on with its next case.
    ASSERT_EQ(findings.size(), expected.size()) << ::testing::PrintToString(findings);
    // Only the beginning of each finding is compared, and the rest of its wording may change.
    // "in.gift:" has 8 characters, so an expected text of 36, such as "1: warning: the title has
    // no closing", is compared over 44.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(findings[i].substr(0, 8 + expected[i].size()), "in.gift:" + expected[i])
            << findings[i];
}

// Joins the pieces the writer hands out. The second argument counts from 1 and appears in the
// output, as in "// question: 1" and the title "1. ...".
std::string giftOf(const Questions &questions) {
    std::string text;
    for (std::size_t i = 0; i < questions.size(); ++i)
        writeGiftQuestion(questions[i], i + 1, [&text](std::string_view piece) { text += piece; });
    return text;
}

TEST(GiftTest, ReadsMultipleChoiceAsMoodleDoes) {
    // The first three cases share this text and these options. The later two move the "=" and so
    // expect 2 and 3 as the right option.
    const Question capital{
        cp1251("Столица России?"), {cp1251("Москва"), cp1251("Казань"), cp1251("Тверь")}, 1};
    struct Case {
        const char *name;
        std::string gift;
        Questions questions;
    };
    // The strings pass through two levels of escapes: "\\#" in this source is \# in GIFT, which
    // stands for a plain #. In the case "escapes", "a\\\\b\\nc?" is a\\b\nc? in GIFT, and the
    // question's text becomes a\b c?, with the escaped line end turned into a blank.
    const Case cases[] = {
        {"one line", "Столица России? {=Москва ~Казань ~Тверь}\n", {capital}},
        {"options on lines, a title, a comment, CR LF, a byte order mark",
         "\xEF\xBB\xBF// Россия\r\n::Q1:: Столица России? {\r\n  ~Москва\r\n=Казань\r\n "
         "~Тверь\r\n}\r\n",
         {{capital.text, capital.options, 2}}},
        {"lone CR line ends",
         "Столица России?\r{~Москва ~Казань =Тверь}\r",
         {{capital.text, capital.options, 3}}},
        {"two questions, blank lines between",
         "\n\nQ1 {=a ~b}\n\n\n \t\nQ2 {~c =d}\n\n",
         {{"Q1", {"a", "b"}, 1}, {"Q2", {"c", "d"}, 2}}},
        {"escapes",
         "C\\# и 1\\=2\\: \\{x\\} \\~ a\\\\b\\nc? {=\\=2 ~C\\# ~a\\~b}",
         {{cp1251("C# и 1=2: {x} ~ a\\b c?"), {"=2", "C#", "a~b"}, 1}}},
        {"a backslash before another character stays",
         "a\\b? {=\\x ~y}",
         {{"a\\b?", {"\\x", "y"}, 1}}},
        {"a weight of 0", "Q {=a ~%0%b}", {{"Q", {"a", "b"}, 1}}},
        {"HTML",
         "[html]<p>Что <b>такое</b>&nbsp;&laquo;HTML&raquo;?</p><p>Два&#32;слова</p> "
         "{=<i>разметка</i> ~язык &amp; код}",
         {{cp1251("Что такое\u00A0«HTML»? Два слова"),
           {cp1251("разметка"), cp1251("язык & код")},
           1}}},
        {"moodle's own format is HTML",
         "<b>Q</b>\n&lt;x&gt; {=a<br>b ~c}",
         {{"Q <x>", {"a b", "c"}, 1}}},
        {"plain keeps tags",
         "[plain]<b>Q</b> &amp; {=a ~[html]<i>b</i>}",
         {{"<b>Q</b> &amp;", {"a", "b"}, 1}}},
        {"markdown marks dropped",
         "[markdown]**Жирный** и `код` [ссылка](http://a) {=*a* ~b_c}",
         {{cp1251("Жирный и код ссылка"), {"a", "b_c"}, 1}}},
        {"an unknown format stays in the text", "[latex]Q {=a ~b}", {{"[latex]Q", {"a", "b"}, 1}}},
        {"Ответ look-alikes are options",
         "Как закончить? {=Ответ ~ОТВЕТ ~Otvet}",
         {{cp1251("Как закончить?"), {cp1251("Ответ"), cp1251("ОТВЕТ"), "Otvet"}, 1}}},
        {"C# and 1=2 in the question's text",
         "Язык C# и 1=2? {=да ~нет}",
         {{cp1251("Язык C# и 1=2?"), {cp1251("да"), cp1251("нет")}, 1}}},
        {"text before the first mark is an option", "Q {a ~b =c}", {{"Q", {"a", "b", "c"}, 3}}},
        {"text after the answers",
         "Moscow is {=the capital ~a town} of Russia.",
         {{"Moscow is _____ of Russia.", {"the capital", "a town"}, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the questions are compared. Findings are left to the next test, apart from the
        // check in import() that both ways of feeding give the same ones.
        EXPECT_EQ(import(c.gift).questions, c.questions);
    }
}

// Each case is followed by a good question, so that the file never holds none;
// questions counts it too.
TEST(GiftTest, NamesWhatItLeavesOutAtItsLine) {
    struct Case {
        const char *name;
        std::string gift;
        Lines findings;
        std::size_t questions;
    };
    const Case cases[] = {
        {"true/false",
         "Q {=a ~b}\n\nIs it?\n{T}",
         {"3: warning: Moodle imports this as a true/false"},
         2},
        {"short answer", "Q? {=a =b}", {"1: warning: Moodle imports this as a short-answer"}, 1},
        {"numerical", "Q? {#3:1}", {"1: warning: Moodle imports this as a numerical"}, 1},
        {"matching",
         "Q? {=a -> 1 =b -> 2 =c -> 3}",
         {"1: warning: Moodle imports this as a matching"},
         1},
        {"essay", "Q? {}", {"1: warning: Moodle imports this as an essay"}, 1},
        {"description", "Just text", {"1: warning: Moodle imports this as a description"}, 1},
        {"several right answers", "Q {=a =b ~c}", {"1: warning: 2 answers are marked right"}, 1},
        {"a partial weight", "Q {=a ~%50%b}", {"1: warning: an answer weighs 50%"}, 1},
        {"a negative weight", "Q {=a ~%-25%b}", {"1: warning: an answer weighs -25%"}, 1},
        {"no = answer, a %100% one",
         "Q {~%100%a ~b}",
         {"1: warning: no answer is marked right"},
         1},
        {"a category line",
         "$CATEGORY: $course$/top\n\nQ {=a ~b}",
         {"1: warning: a category line"},
         2},
        {"a question under a category line",
         "$CATEGORY: top\nQ {=a ~b}",
         {"1: warning: a category line", "2: error: a question right under the category"},
         1},
        {"an unescaped = in an option", "Q {=a ~1=2}", {"1: error: an \"=\" inside an answer"}, 1},
        {"C# as an option", "Язык?\n{=C#\n~Java}", {"2: error: a \"#\" ends the answer \"C#\""}, 1},
        {"feedback", "Q {=a#yes ~b#no}", {"1: warning: the feedback after \"#\" is dropped"}, 2},
        {"general feedback", "Q {=a ~b ####see}", {"1: warning: the general feedback"}, 2},
        {"two questions with no blank line",
         "Q1 {=a ~b}\nQ2 {=c ~d}",
         {"2: error: two questions with no blank line"},
         1},
        {"a brace after the answers",
         "Q {=a ~b} and {x}",
         {"1: error: a brace after the answers"},
         1},
        {"a stray }", "Q } {=a ~b}", {"1: error: a \"}\" with no \"{\""}, 1},
        {"an unclosed brace", "Q {=a\n~b", {"1: error: this \"{\" has no \"}\""}, 1},
        {"a blank line inside a question",
         "Q {=a\n\n~b}",
         {"1: error: this \"{\" has no \"}\"", "3: error: a \"}\" with no \"{\""},
         1},
        {"one answer",
         "Q {=a ~}",
         {"1: warning: an empty answer: Moodle drops it",
          "1: error: a multiple-choice question needs 2"},
         1},
        {"an empty option", "Q {=a ~ ~b}", {"1: warning: an empty answer: Moodle drops it"}, 2},
        {"an unclosed title", "::T Q {=a ~b}", {"1: warning: the title has no closing"}, 2},
        {"=%50%a", "Q {=%50%a ~b}", {"1: warning: Moodle reads the \"%...%\" after \"=\""}, 2},
        {"an unreadable weight",
         "Q {=a ~%--5%b}",
         {"1: error: Moodle cannot read this answer's weight"},
         1},
        {"empty once HTML is dropped",
         "<img src=\"x.png\"> {=a ~b}",
         {"1: warning: the question's text is empty once",
          "1: warning: the question's formatting holds"},
         1},
        {"a picture dropped",
         "Q <img src=\"x.png\"> {=a ~b}",
         {"1: warning: the question's formatting holds"},
         2},
        {"an Ответ look-alike", "Q {=a ~Ответ}", {"1: warning: \"Ответ\" is not the end line"}, 2},
        {"an option otvet", "Q {=a ~otvet}", {"1: error: an option \"otvet\""}, 1},
        {"a Ctrl-Z", "Q\x1A {=a ~b}", {"1: error: a Ctrl-Z character"}, 1},
        {"no Windows-1251 form", "Q ä {=a ~b}", {"1: error: U+00E4 ä has no Windows-1251 form"}, 1},
        {"not UTF-8",
         "Q {=a ~b}\n\n\xCF\xF0\xE8 {=a ~b}",
         {"3:1: error: the file is not UTF-8"},
         1},
        {"UTF-16", std::string("\xFF\xFEQ\0", 4), {"1: error: the file is UTF-16 text"}, 0},
        {"comments", "// nothing\n// Q {=a ~b}", {}, 1},
        {"several findings keep their lines",
         "// head\n\nQ1 {=a ~b}\n\n::T::Q2\n{\n=a#ok\n~b\n~1=2\n}\n\nQ3 {T}",
         {"9: error: an \"=\" inside an answer",
          "12: warning: Moodle imports this as a true/false"},
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The blank line in front ends whatever the case left open, such as an unclosed brace, so
        // the added question also shows that the reader finds its way back after an error.
        const Imported imported = import(c.gift + "\n\nOK {=a ~b}\n");
        expectFindings(imported.findings, c.findings);
        EXPECT_EQ(imported.questions.size(), c.questions);
    }
}

TEST(GiftTest, AFileOfNoQuestionToAskIsAnError) {
    expectFindings(import("// a\n\nQ {T}\n").findings,
                   {"3: warning: Moodle imports this as a true/false",
                    "1: error: the file holds no question"});
}

TEST(GiftTest, HtmlAndMarkdownAsPlainText) {
    struct Case {
        const char *text;
        MoodleTextFormat format;
        const char *plain;
        bool lost;
    };
    // The last column is true where a table, picture or video is dropped, and false for mere
    // formatting such as bold, paragraphs or line breaks. A "<" followed by a blank is text, and a
    // ">" inside a quoted attribute does not end the tag. Character references that are unknown or
    // name no valid character, such as &#xD800;, stay as typed. Plain keeps its tags, but runs of
    // blanks and line ends still become one blank.
    const Case cases[] = {
        {"<p>a</p><p>b</p>", MoodleTextFormat::Html, "a b", false},
        {"a<br/>b<BR>c", MoodleTextFormat::Html, "a b c", false},
        {"<span class=\"x>y\">a</span>b", MoodleTextFormat::Html, "ab", false},
        {"1 < 2 and 3 > 2", MoodleTextFormat::Html, "1 < 2 and 3 > 2", false},
        {"&lt;&gt;&amp;&quot;&#1046;&#x416;&mdash;", MoodleTextFormat::Html, "<>&\"ЖЖ—", false},
        {"&unknown; & &#0; &#xD800;", MoodleTextFormat::Html, "&unknown; & &#0; &#xD800;", false},
        {"a<!-- b -->c<script>d</script>e", MoodleTextFormat::Html, "ace", false},
        {"  a \n\t b  ", MoodleTextFormat::Html, "a b", false},
        {"<table><tr><td>1</td><td>2</td></tr></table>", MoodleTextFormat::Html, "1 2", true},
        {"a <img src='p.png' alt='x'>", MoodleTextFormat::Html, "a", true},
        {"a <video src=v></video>", MoodleTextFormat::Html, "a", true},
        {"**a** __b__ *c* _d_ `e`", MoodleTextFormat::Markdown, "a b c d e", false},
        {"# Head\n> quote\nsnake_case_name", MoodleTextFormat::Markdown,
         "Head quote snake_case_name", false},
        {"\\*x\\* ![pic](p.png)", MoodleTextFormat::Markdown, "*x*", true},
        {" <b>a</b>\nb ", MoodleTextFormat::Plain, "<b>a</b> b", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew for each case, so that a loss noted in one cannot show up in the next.
        LostMarkup lost;
        EXPECT_EQ(plainText(c.text, c.format, lost), c.plain);
        EXPECT_EQ(lost.any(), c.lost);
    }
}

TEST(GiftTest, EscapesExactlyWhatMoodleEscapes) {
    struct Case {
        const char *text;
        const char *escaped;
    };
    // The characters # { } = : ~ and the backslash get a backslash, and a line end becomes \n,
    // with CR LF counting as one. A "%" or "[html]" passes unchanged, which is why the export has
    // to refuse options that begin with a weight or a format, as a later test checks.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"C# {1=2}: a\\b ~", "C\\# \\{1\\=2\\}\\: a\\\\b \\~"},
        {"a\nb\r\nc", "a\\nb\\nc"},
        {"<b>&amp;</b> % [html] $ ->", "<b>&amp;</b> % [html] $ ->"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(giftEscaped(c.text), c.escaped);
    }
}

TEST(GiftTest, WritesAsMoodlesExporter) {
    // The name in the comment line stays unescaped, while the title between the "::" marks is
    // escaped. The right option is number 2, so the second line gets the "=" and the first the
    // "~".
    EXPECT_EQ(giftOf({{cp1251("Язык C#?"), {"C#", "1=2"}, 2}}),
              "// question: 1  name: 1. Язык C#?\n"
              "::1. Язык C\\#?::[plain]Язык C\\#?{\n"
              "\t~C\\#\n"
              "\t=1\\=2\n"
              "}\n"
              "\n");
}

TEST(GiftTest, WrittenQuestionsReadBackTheSame) {
    // Texts chosen to be mistaken for markup when read back. The question starting with "[html]"
    // survives because the writer puts "[plain]" before it, so the tag is read as text. "later
    // %50%" is no weight because it does not stand at the start of the option, and "~c" and "=d"
    // depend on their first character being escaped.
    const Questions questions = {
        {cp1251("Вопрос №1 — «да»? C# и 1=2: {x} ~ a\\b"),
         {cp1251("Ответы"), "<b>&amp;</b>", "x:y"},
         3},
        {"[html]<i>text</i> %50% x", {"later %50%", "a #b", "~c", "=d"}, 1},
        {cp1251("Очень длинный вопрос, длиннее сорока символов, с переносами"), {"a", "b"}, 2},
    };
    const Imported back = import(giftOf(questions));
    EXPECT_EQ(back.questions, questions);
    // The message is evaluated only when the check fails, and then findings has a first element to
    // show.
    EXPECT_TRUE(back.findings.empty()) << back.findings[0];
}

// A question file exported by the command, then imported: the same file, and
// a check of the export's question file finds nothing new.
TEST(GiftTest, ExportThenImportGivesTheSameFile) {
    ScratchFiles files;
    const std::string file =
        questionFileText({{cp1251("Язык C# и 1=2?"), {cp1251("да"), cp1251("нет")}, 2},
                          {"Q {x}: y", {"a\\b", "c~d", "e#"}, 1}},
                         QuizFlow::Subject::Informatics);
    files.write("1.dat", file);
    files.track("out.gift");
    files.track("back.dat");
    std::ostringstream out, err;
    ASSERT_EQ(runQuizFile({"export", "1.dat", "out.gift"}, out, err), 0) << out.str() << err.str();
    ASSERT_EQ(runQuizFile({"import", "--as", "1.dat", "out.gift", "back.dat"}, out, err), 0)
        << out.str() << err.str();
    // Compares the whole file byte for byte, so the layout around the questions has to return
    // unchanged along with their texts.
    EXPECT_EQ(contentOf("back.dat"), file);
    // The check gets streams of its own, because out and err must hold nothing but the two
    // "written" lines compared at the end.
    std::ostringstream checkOut, checkErr;
    EXPECT_EQ(runQuizFile({"check", "--as", "1.dat", "back.dat"}, checkOut, checkErr), 0);
    EXPECT_EQ(checkOut.str(), "");
    EXPECT_EQ(out.str() + err.str(),
              "out.gift: written: 2 questions\nback.dat: written: 2 questions\n");
}

TEST(GiftTest, ExportRefusesWhatGiftCannotCarry) {
    ScratchFiles files;
    // The strings with a zero byte are given an explicit length, since a plain literal would end
    // at that byte. It counts as a blank here: the second question's text is reported as blank,
    // and "otvet" with a zero byte after it would be trimmed to the line that ends the options.
    files.write("1.dat",
                questionFileText({{"Q", {"%50% x", "[html]y", " \t"}, 1},
                                  {std::string(1, '\0'), {"a", std::string("otvet\0", 6)}, 1}},
                                 QuizFlow::Subject::Informatics));
    files.track("out.gift");
    std::ostringstream out, err;
    EXPECT_EQ(runQuizFile({"export", "1.dat", "out.gift"}, out, err), 1);
    EXPECT_EQ(out.str(), "1.dat:3:1: error: GIFT reads \"%50%\" at the start of an option as its "
                         "weight, and its export cannot escape it\n"
                         "1.dat:4:1: error: GIFT reads \"[html]\" at the start of an option as "
                         "its text format, and its export cannot escape it\n"
                         "1.dat:5: error: this option holds only blanks, which Moodle drops\n"
                         "1.dat:8: error: the question's text holds only blanks, which Moodle "
                         "drops, and then the question\n"
                         "1.dat:10: error: Moodle trims the blanks around this option, and "
                         "\"otvet\" would end the options of a question file\n");
    // One option that cannot be carried holds back the whole export, including what could have
    // been written.
    EXPECT_EQ(contentOf("out.gift"), "");
}

TEST(GiftTest, FormatFromOptionOrName) {
    ScratchFiles files;
    // The same text goes under three names, so a different outcome can come only from the name or
    // the --format option.
    const std::string gift = "Q {=a ~b}\n";
    files.write("bank.gift", gift);
    files.write("bank.gift.txt", gift);
    files.write("bank.txt", gift);
    files.track("1.dat");
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // Status 1 means the text was read in the wrong format and gave errors. Status 2 comes for the
    // unknown format "yaml" and for bank.GIFT.TXT, a spelling under which no file was written. The
    // cases share the output 1.dat, which may still stand from an earlier one, hence --force in
    // each.
    const Case cases[] = {
        {{"import", "--force", "bank.gift", "1.dat"}, 0},
        {{"import", "--force", "bank.GIFT.TXT", "1.dat"}, 2},
        {{"import", "--force", "bank.gift.txt", "1.dat"}, 0},
        {{"import", "--force", "bank.txt", "1.dat"}, 1}, // read as Aiken
        {{"import", "--force", "--format", "gift", "bank.txt", "1.dat"}, 0},
        {{"import", "--force", "--format=gift", "bank.txt", "1.dat"}, 0},
        {{"import", "--force", "--format", "aiken", "bank.gift", "1.dat"}, 1},
        {{"import", "--force", "--format", "yaml", "bank.gift", "1.dat"}, 2},
    };
    for (const Case &c : cases) {
        // The input is always the last argument but one. The third argument is that same name
        // again or the format option, which tells the cases on one file apart.
        SCOPED_TRACE(c.arguments[c.arguments.size() - 2] + " " + c.arguments[2]);
        std::ostringstream out, err;
        EXPECT_EQ(runQuizFile(c.arguments, out, err), c.status) << out.str() << err.str();
    }
}

TEST(GiftTest, KeepGoingWritesTheQuestionsWithoutErrors) {
    ScratchFiles files;
    files.write("bank.gift", "Q1 {=a ~b}\n\nQ2 {=a ~1=2}\n\nQ3 {~c =d}\n");
    files.track("1.dat");
    std::ostringstream out, err;
    // Q2 fails on the unescaped "=" in "~1=2". Without --keep-going this one error keeps Q1 and Q3
    // from being written as well.
    EXPECT_EQ(runQuizFile({"import", "bank.gift", "1.dat"}, out, err), 1);
    EXPECT_EQ(contentOf("1.dat"), "");
    // The status stays 1 although a file is written, so a caller can tell that a question was left
    // out.
    EXPECT_EQ(runQuizFile({"import", "--keep-going", "bank.gift", "1.dat"}, out, err), 1);
    // The expected file closes the gap left by Q2 and is the same as one made from Q1 and Q3
    // alone. Q3 has 2 as its right option because "=d" comes second.
    EXPECT_EQ(contentOf("1.dat"), questionFileText({{"Q1", {"a", "b"}, 1}, {"Q3", {"c", "d"}, 2}},
                                                   QuizFlow::Subject::Informatics));
}

} // namespace
