/*
 * Tests the way of questions from Aiken text into a question file and back. import() feeds text to
 * the AikenReader and gathers the questions and the report's lines; exportQuestions() writes a
 * question file and runs the checker over it with a sink that collects the questions;
 * aikenQuestion() turns a question into Aiken text again. Most tests are tables of texts with the
 * questions or findings expected, and the findings are compared with their exact wording, line and
 * column. The round-trip tests join both directions.
 */
#include "convert/Aiken.h"
#include "Report.h"
#include "ScratchFiles.h"
#include "TextLines.h"
#include "check/QuestionFileCheck.h"
#include "convert/AikenReader.h"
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

// The literals here are UTF-8, while a Question holds Windows-1251 bytes, so expected Cyrillic
// texts pass through this first.
std::string cp1251(const char *utf8) { return encodeCp1251(QString::fromUtf8(utf8)); }

// The writer hands its text out in pieces; they are joined here into one string to compare.
std::string aikenQuestion(const Question &question) {
    std::string text;
    writeAikenQuestion(question, [&text](std::string_view piece) { text += piece; });
    return text;
}

// What one import gave: the questions in the order they arrived, and the report split into lines.
struct Imported {
    Questions questions;
    Lines findings;
};

// Runs one import with the text cut into pieces of pieceSize bytes, which must not be 0, or the
// loop would not move on. The name "in.txt" is just what the findings begin with; no file is read.
Imported importIn(const std::string &aiken, bool replacing, std::size_t pieceSize) {
    std::ostringstream out;
    Report report(out, "in.txt");
    Imported imported;
    // The reader calls this while it is being fed and finished, so imported is declared before the
    // reader and outlives it.
    AikenReader reader(report, replacing, [&imported](const Question &question) {
        imported.questions.push_back(question);
    });
    // substr() shortens the last piece to what is left. An empty text feeds nothing and goes
    // straight to finish().
    for (std::size_t at = 0; at < aiken.size(); at += pieceSize)
        reader.feed(std::string_view(aiken).substr(at, pieceSize));
    // Needed before the results are read: a last line without a line end, such as "ANSWER:C", is
    // known to be complete only here.
    reader.finish();
    imported.findings = linesOf(out.str());
    return imported;
}

// The file given whole, and byte by byte: a line, a CR LF or a character cut
// between two pieces reads the same.
Imported import(const std::string &aiken, bool replacing = false) {
    // Keeps the piece size at 1 or more, for an empty text too.
    Imported whole = importIn(aiken, replacing, std::max<std::size_t>(aiken.size(), 1));
    const Imported bytes = importIn(aiken, replacing, 1);
    EXPECT_EQ(bytes.questions, whole.questions);
    EXPECT_EQ(bytes.findings, whole.findings);
    return whole;
}

// Collects what export would write.
class CollectedQuestions : public QuestionFileCheck::QuestionSink {
  public:
    // Stores a copy, so the list does not depend on the question the checker passed.
    void take(const Question &question) override { questions.push_back(question); }
    Questions questions;
};

// What one export gave; findings may be there beside questions, as when the count leaves questions
// unasked.
struct Exported {
    Questions questions;
    Lines findings;
};

// A question file of the given layout through the checker in export mode.
Exported exportQuestions(const std::string &content, QuizFlow::Subject subject) {
    // The name goes with the layout of the subject and also begins each finding, so expected lines
    // start with "02.dat:" or "1.dat:".
    const std::string name = subject == QuizFlow::Subject::Russian ? "02.dat" : "1.dat";
    ScratchFiles files;
    files.write(name, content);
    std::ostringstream out;
    Report report(out, name);
    CollectedQuestions collected;
    QuestionFileCheck check(name, subject, report);
    check.exportTo(collected);
    // Errors in the content do not change this result: the files that export refuses also come
    // through here with 0, and what is wrong with them stands in the findings.
    EXPECT_EQ(check.run(), 0);
    return {collected.questions, linesOf(out.str())};
}

TEST(AikenTest, ReadsQuestionsAsTheImporterDoes) {
    // The last number is the right option counted from 1, so 2 stands for B. Several rows below
    // are the same two questions with other line ends, blanks and label marks.
    const Questions two = {{"Q1?", {"x", "y"}, 2}, {"Q2", {"m", "n", "o"}, 3}};
    struct Case {
        const char *name;
        std::string aiken;
        Questions questions;
    };
    // Labels may end in ")" or ".", with or without a blank after them, and the empty line between
    // questions may be missing. "Я" is long enough as a question because its UTF-8 form has 2
    // bytes. A line starting with a Cyrillic "А." is a question text once the question before it
    // has its answer; among options it is an error, as the next table shows.
    const Case cases[] = {
        {"plain", "Q1?\nA) x\nB) y\nANSWER: B\n\nQ2\nA. m\nB.n\nC) o\nANSWER:C\n", two},
        {"byte order mark and CR LF",
         "\xEF\xBB\xBFQ1?\r\nA) x\r\nB) y\r\nANSWER: B\r\nQ2\r\nA. m\r\nB.n\r\nC) o\r\nANSWER:C",
         two},
        {"blanks trimmed",
         "  Q1?  \n\tA)  x \nB)\ty\nANSWER:   B  \nQ2\nA.m\nB. n\nC) o\nANSWER: C", two},
        {"short lines skipped",
         "Q1?\n\nA) x\n \n\t\nB) y\nANSWER: B\nQ2\nA. m\nB.n\nC) o\nANSWER:C", two},
        {"lone CR line ends", "Q1?\rA) x\rB) y\rANSWER: B\r\rQ2\rA. m\rB.n\rC) o\rANSWER:C", two},
        {"CR LF and CR mixed", "Q1?\r\nA) x\rB) y\nANSWER: B\r\n\rQ2\nA. m\rB.n\r\nC) o\nANSWER:C",
         two},
        {"question text starting with Answer:",
         "Answer: what?\nA) x\nB) y\nANSWER: B\nanswer:no\nA) x\nB) y\nANSWER: A\n",
         {{"Answer: what?", {"x", "y"}, 2}, {"answer:no", {"x", "y"}, 1}}},
        {"a one-letter Russian question, 2 bytes of UTF-8",
         "Я\nA) да\nB) нет\nANSWER: A\n",
         {{cp1251("Я"), {cp1251("да"), cp1251("нет")}, 1}}},
        {"a Cyrillic question text like a label, after a question",
         "Qq\nA) x\nB) y\nANSWER: A\nА. С. Пушкин?\nA) да\nB) нет\nANSWER: A\n",
         {{"Qq", {"x", "y"}, 1}, {cp1251("А. С. Пушкин?"), {cp1251("да"), cp1251("нет")}, 1}}},
        {"answer letter then more", "Q1?\nA) x\nB) y\nANSWER: B) y\n", {{"Q1?", {"x", "y"}, 2}}},
        {"Windows-1251 text",
         "Вопрос №1 — «да»?\nA) Да\nB) Нет\nANSWER: A\n",
         {{cp1251("Вопрос №1 — «да»?"), {cp1251("Да"), cp1251("Нет")}, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Imported imported = import(c.aiken);
        // No findings at all, so a warning on a valid file fails the test too.
        EXPECT_EQ(imported.findings, Lines{});
        EXPECT_EQ(imported.questions, c.questions);
    }
}

// Each character of Windows-1251 from 0x80 (0x98 is none), in UTF-8 and
// between ASCII letters and the letters А to я, comes in as its byte.
TEST(AikenTest, ReadsEveryWindows1251CharacterAsItsByte) {
    // An int, because a byte-sized counter could not reach 0x100 and the loop would not end.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        if (byte == 0x98)
            continue;
        const std::string character(1, static_cast<char>(byte));
        // For 0xE4 the text is the bytes 78 E4 C0 FF E4 E4. The character also ends the text, so
        // 0xA0, the no-break space, must not be trimmed away like a blank.
        const std::string text = "x" + character + "\xC0\xFF" + character + character;
        SCOPED_TRACE(byte);
        // Decoded to UTF-8 for the import, which must bring back the same bytes.
        const Imported imported =
            import(decodeCp1251(text).toStdString() + "\nA) a\nB) b\nANSWER: A\n");
        ASSERT_EQ(imported.questions.size(), 1u);
        EXPECT_EQ(imported.questions[0].text, text);
    }
}

// Line and column count from 1, and the column counts characters, not bytes: in "A) x × y × z" the
// second sign is at column 10, though the first one takes 2 bytes. A finding about a whole
// question names the line where it starts and has no column.
TEST(AikenTest, ReportsEveryProblemAtItsLine) {
    struct Case {
        const char *name;
        // Texts holding a NUL byte are built with their length, because a string made from the
        // bare literal would end at the first NUL.
        std::string aiken;
        Lines findings;
    };
    // A question with an error gives one finding, not a chain of them: the row with Cyrillic
    // labels has a second such label and a Cyrillic answer letter further on and expects the first
    // alone. Characters without a Windows-1251 form are the exception, each being reported at its
    // place.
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
        {"CR LF and lone CR counted as one line end each",
         "Qq\r\nA) x\rB) y\r\n\r\nANSWER: C\r\n",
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
        {"Cyrillic labels, reported once",
         "Qq\nА) x\nБ) y\nANSWER: A\nQ2\nA) x\nB) y\nANSWER: Б\n",
         {"in.txt:2:1: error: this option is labelled with the Cyrillic letter \"А\": Aiken's "
          "letters are Latin (A, B, C ...), and Moodle reads this line as a new question"}},
        {"Cyrillic answer word",
         "Qq\nA) x\nB) y\nОТВЕТ: A\n",
         {"in.txt:4:1: error: \"ОТВЕТ:\" is written in Cyrillic letters: Aiken's letters are "
          "Latin, and its answer line starts with \"ANSWER:\""}},
        {"answer word with a Cyrillic Е",
         "Qq\nA) x\nB) y\nANSWЕR: A\n",
         {"in.txt:4:1: error: \"ANSWЕR:\" is written in Cyrillic letters: Aiken's letters are "
          "Latin, and its answer line starts with \"ANSWER:\""}},
        {"Cyrillic answer letter",
         "Qq\nA) x\nB) y\nANSWER: Б\n",
         {"in.txt:4:9: error: the answer's letter \"Б\" is Cyrillic: Aiken's letters are Latin "
          "(A, B, C ...)"}},
        {"a dash alone among the options",
         "Qq\nA) x\n -\nB) y\nANSWER: A\n",
         {"in.txt:3:2: warning: a line of one character, \"-\", which the Aiken format passes "
          "over: it needs 2 at least"}},
        {"a no-break space line among the options",
         "Qq\nA) x\n\u00a0\nB) y\nANSWER: A\n",
         {"in.txt:3:1: error: this line shows nothing but holds a no-break, wide or invisible "
          "space: Moodle reads it as a new question and drops the question before it"}},
        {"a zero-width space line between questions",
         "Qq\nA) x\nB) y\nANSWER: A\n\u200b\n",
         {"in.txt:5:1: warning: an invisible character U+200B, which has no Windows-1251 form: "
          "left out",
          "in.txt:5:1: warning: this line shows nothing but holds a no-break, wide or invisible "
          "space: Moodle reads it as a question with no options, and import passes over it"}},
        {"an option of no-break spaces",
         "Qq\nA) x\nB) \u00a0\u00a0\nANSWER: A\n",
         {"in.txt:3:4: warning: this option shows nothing: it holds only blanks that Moodle "
          "does not trim, such as no-break spaces"}},
        {"NUL byte",
         std::string("Qq\nA) x\0y\nB) y\nANSWER: A\n", 25),
         {"in.txt:2:5: error: a NUL byte, which the quiz shows as a box"}},
        {"NUL byte at the line's end",
         std::string("Qq\nA) x\nB) y\0\nANSWER: A\n", 24),
         {"in.txt:3:5: error: a NUL byte, which the quiz shows as a box"}},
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
        {"characters without Windows-1251, each",
         "Qq ä\nA) x × y × z\nB) y\nANSWER: A\n",
         {"in.txt:1:4: error: U+00E4 ä has no Windows-1251 form",
          "in.txt:2:6: error: U+00D7 × has no Windows-1251 form",
          "in.txt:2:10: error: U+00D7 × has no Windows-1251 form"}},
        {"UTF-16",
         std::string("\xff\xfeQ\0q\0", 6),
         {"in.txt:1: error: the file is UTF-16 text, as its byte order mark says: Aiken files "
          "are UTF-8, save it as UTF-8"}},
        {"not UTF-8",
         "Qq\nA) x\xff\nB) y\nANSWER: A\n",
         {"in.txt:2:5: error: this line is not UTF-8 text"}},
        {"a line of one byte that is not UTF-8",
         "Qq\nA) x\n \xe9\nB) y\nANSWER: A\n",
         {"in.txt:3:2: error: this line is not UTF-8 text"}},
        {"empty option", "Qq\nA)\nB) y\nANSWER: B\n", {"in.txt:2:1: error: this option is empty"}},
        {"option that ends the options",
         "Qq\nA) x\nB) otvet\nANSWER: A\n",
         {"in.txt:3:4: error: an option \"otvet\" would end the question's options in the question "
          "file"}},
        {"Ctrl-Z",
         "Qq\x1a\nA) x\nB) y\nANSWER: A\n",
         {"in.txt:1:3: error: a Ctrl-Z character, which ends the line for the quiz"}},
        {"no question", "\n \n", {"in.txt:1: error: the file holds no question"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The findings alone are compared; what questions came through is left to the other tests.
        EXPECT_EQ(import(c.aiken).findings, c.findings);
    }
}

// Moodle counts the options whatever their letters after Z, and takes the
// answer's character for the option it counts to in ASCII: "[" for the 27th.
TEST(AikenTest, OptionsAfterZAsMoodleCountsThem) {
    // Builds 40 options: the first 26 are labelled A to Z, and the other 14 all carry Z.
    std::string aiken = "Qq\n";
    std::vector<std::string> options;
    for (int i = 0; i < 40; ++i) {
        aiken += std::string(1, static_cast<char>(i < 26 ? 'A' + i : 'Z')) + ") o" +
                 std::to_string(i + 1) + "\n";
        options.push_back("o" + std::to_string(i + 1));
    }
    struct Case {
        const char *answer;
        int right; // 0: an error
        const char *finding;
    };
    const Case cases[] = {
        {"Z", 26, nullptr},
        {"[", 27, nullptr},
        {"a", 33, nullptr},
        {"g", 39, nullptr},
        {"h", 40, nullptr},
        {"i", 0,
         "in.txt:42:9: error: the answer i names no option: the question has options A to h"},
        {"~", 0,
         "in.txt:42:9: error: the answer ~ names no option: the question has options A to h"},
        {"1", 0,
         "in.txt:42:9: error: the answer must be a letter from A to Z, or for the options after "
         "the 26th the character that follows Z in ASCII: [ for option 27, \\ for 28 and so on "
         "to h"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const Imported imported = import(aiken + "ANSWER: " + c.answer + "\n");
        // An error row checks its finding and not the questions.
        if (c.right > 0) {
            EXPECT_EQ(imported.findings, Lines{});
            EXPECT_EQ(imported.questions, (Questions{{"Qq", options, c.right}}));
        } else {
            EXPECT_EQ(imported.findings, Lines{c.finding});
        }
    }
    // Only after the 26th option does a character after Z name one.
    std::string upToZ = "Qq\n";
    for (int i = 0; i < 26; ++i)
        upToZ += std::string(1, static_cast<char>('A' + i)) + ") o\n";
    EXPECT_EQ(import(upToZ + "ANSWER: [\n").findings,
              (Lines{"in.txt:28:9: error: the answer must be a letter from A to Z"}));
    // Up to Z the letters must come in order.
    EXPECT_EQ(
        import("Qq\nA) x\nB) y\nZ) z\nANSWER: A\n").findings,
        (Lines{"in.txt:4:1: error: this option is labelled Z where C comes next: the answer's "
               "letter counts the options in order"}));
}

// Characters Windows-1251 lacks that show nothing, or only a space, are left
// out or made a blank; with replacing, the system's transliteration stands
// for others.
TEST(AikenTest, InvisibleAndWideSpacesAndReplacements) {
    struct Case {
        const char *name;
        std::string aiken;
        // Whether a character without a Windows-1251 form may be written in other characters; when
        // false, a visible one is an error, as in the table of problems.
        bool replacing;
        Questions questions;
        Lines findings;
    };
    // Invisible characters and wide spaces are dealt with even when replacing is false, with a
    // warning for each. The byte order mark at the very start of a file passes without one; those
    // further on are reported. Trimming comes after the change: "½" becomes " 1/2 " and ends up as
    // "1/2", and a wide space at an option's end disappears.
    const Case cases[] = {
        {"zero-width space in a text",
         "Q\u200bq\nA) x\nB) y\nANSWER: A\n",
         false,
         {{"Qq", {"x", "y"}, 1}},
         {"in.txt:1:2: warning: an invisible character U+200B, which has no Windows-1251 form: "
          "left out"}},
        {"byte order mark where two files were joined",
         "\ufeffQq\nA) x\nB) y\nANSWER: A\n\ufeffQ2\n\ufeffA) x\nB) y\nANSWER: B\n",
         false,
         {{"Qq", {"x", "y"}, 1}, {"Q2", {"x", "y"}, 2}},
         {"in.txt:5:1: warning: an invisible character U+FEFF, which has no Windows-1251 form: "
          "left out",
          "in.txt:6:1: warning: an invisible character U+FEFF, which has no Windows-1251 form: "
          "left out"}},
        {"em space and word joiner",
         "Q\u2003q\nA) x\u2060\nB) y\u2003\nANSWER: A\n",
         false,
         {{"Q q", {"x", "y"}, 1}},
         {"in.txt:1:2: warning: a wide space U+2003, which has no Windows-1251 form: written as a "
          "blank",
          "in.txt:2:5: warning: an invisible character U+2060, which has no Windows-1251 form: "
          "left out",
          "in.txt:3:5: warning: a wide space U+2003, which has no Windows-1251 form: written as a "
          "blank"}},
        {"replaced",
         "2 × 2?\nA) ä\nB) ½\nANSWER: A\n",
         true,
         {{"2 x 2?", {"a", "1/2"}, 1}},
         {"in.txt:1:3: warning: U+00D7 × has no Windows-1251 form: written as \"x\"",
          "in.txt:2:4: warning: U+00E4 ä has no Windows-1251 form: written as \"a\"",
          "in.txt:3:4: warning: U+00BD ½ has no Windows-1251 form: written as \" 1/2 \""}},
        {"no replacement",
         "Q 中\nA) x\nB) y\nANSWER: A\n",
         true,
         {},
         {"in.txt:1:3: error: U+4E2D 中 has no Windows-1251 form"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Imported imported = import(c.aiken, c.replacing);
        EXPECT_EQ(imported.findings, c.findings);
        // The questions are compared when the findings are warnings. Looking at the first finding
        // is enough, since no row mixes errors with warnings; the row with an error leaves its
        // questions unchecked.
        if (c.findings.empty() || c.findings[0].find("error") == std::string::npos) {
            EXPECT_EQ(imported.questions, c.questions);
        }
    }
}

TEST(AikenTest, WritesTheFormatWithTrimmedTexts) {
    // Blanks stand at both ends of the question and after an option, and none may be written. The
    // bytes go in as Windows-1251 and come out as UTF-8, and the right number 2 becomes B.
    const Question question{cp1251(" Вопрос? "), {"x", cp1251("Да ")}, 2};
    EXPECT_EQ(aikenQuestion(question), "Вопрос?\nA) x\nB) Да\nANSWER: B\n");
}

TEST(AikenTest, ImportedFileIsCleanAndExportsTheSameQuestions) {
    // Laid out just as the writer does it, one empty line between questions and none at the end,
    // because the result is compared with it character by character.
    const std::string aiken = "Сколько будет 2 + 2?\nA) 3\nB) 4\nANSWER: B\n\n"
                              "Столица Франции?\nA) Лион\nB) Марсель\nC) Париж\nANSWER: C\n";
    const Imported imported = import(aiken);
    ASSERT_EQ(imported.findings, Lines{});
    // Goes through both file layouts, since they differ in how the first question is joined to the
    // count.
    for (const auto subject : {QuizFlow::Subject::Informatics, QuizFlow::Subject::Russian}) {
        const Exported exported =
            exportQuestions(questionFileText(imported.questions, subject), subject);
        EXPECT_EQ(exported.findings, Lines{});
        ASSERT_EQ(exported.questions.size(), 2u);
        std::string again;
        // The separating line end is put before every question but the first.
        for (const Question &question : exported.questions)
            again += (again.empty() ? "" : "\n") + aikenQuestion(question);
        // Compares the Aiken texts, not the questions: from the Russian layout the first question
        // comes back with a blank before it, which the writer trims.
        EXPECT_EQ(again, aiken);
    }
}

// Import writes an option that looks like the end line, which the quiz shows
// as an option; it says so at the Aiken file's line, in the words that check
// then says of the line it wrote.
TEST(AikenTest, ImportSaysOfAnEndLineLookAlikeWhatCheckWillSay) {
    // Cuts a finding down to its message, so "in.txt:3:4: warning: X" gives "X" and findings from
    // different files can be compared. A finding that is no warning stays whole, and the
    // comparison then shows it.
    const auto text = [](const std::string &finding) {
        const std::string marker = ": warning: ";
        const std::size_t at = finding.find(marker);
        return at == std::string::npos ? finding : finding.substr(at + marker.size());
    };
    // Look-alikes in other capitals, with something after the word, or with Cyrillic letters. The
    // exact "otvet" is missing here because import refuses it as an error.
    for (const char *option : {"Otvet", "OTVET", "otvet 1", "otvet:", "Ответ: 2", "оtvet"}) {
        SCOPED_TRACE(option);
        const Imported imported = import(std::string("Qq\nA) x\nB) ") + option + "\nANSWER: A\n");
        // The option is kept as written, in spite of the warning.
        EXPECT_EQ(imported.questions, (Questions{{"Qq", {"x", cp1251(option)}, 1}}));
        ASSERT_EQ(imported.findings.size(), 1u);
        // rfind() with position 0 tries the start of the string alone, so this asks whether the
        // finding begins with the prefix. Column 4 is where the option's text starts, after "B) ".
        EXPECT_EQ(imported.findings[0].rfind("in.txt:3:4: warning: ", 0), 0u)
            << imported.findings[0];
        ScratchFiles files;
        files.write("1.dat", questionFileText(imported.questions, QuizFlow::Subject::Informatics));
        std::ostringstream out;
        Report report(out, "1.dat");
        // A plain check, without exportTo(): in export mode the same line is an error, as the last
        // test shows.
        QuestionFileCheck check("1.dat", QuizFlow::Subject::Informatics, report);
        ASSERT_EQ(check.run(), 0);
        const Lines checked = linesOf(out.str());
        ASSERT_EQ(checked.size(), 1u);
        EXPECT_EQ(checked[0].rfind("1.dat:4: warning: ", 0), 0u) << checked[0];
        EXPECT_EQ(text(imported.findings[0]), text(checked[0]));
    }
}

// A question is its text, its options, the end line "otvet" and the number of the right option,
// with CR LF after each line. The layouts differ in the first line alone: the Russian one puts the
// first question there, one blank after the count, and later questions have a line of their own in
// both.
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

// More than 26 options go out as Moodle reads them: those after Z labelled Z,
// the right one named by the character after Z that Moodle counts to.
TEST(AikenTest, ExportOfOptionsAfterZReadsBackTheSame) {
    // The same question is built in both formats side by side, so each can serve as the expected
    // result of the other.
    std::string content = "1\nQq\n";
    std::string aiken = "Qq\n";
    for (int i = 0; i < 30; ++i) {
        content += "o" + std::to_string(i + 1) + "\n";
        aiken += std::string(1, static_cast<char>(i < 26 ? 'A' + i : 'Z')) + ") o" +
                 std::to_string(i + 1) + "\n";
    }
    content += "otvet\n28\n";
    // Option 28 is named by the character with code 64 + 28 = 92, the backslash.
    aiken += "ANSWER: \\\n";
    const Exported exported = exportQuestions(content, QuizFlow::Subject::Informatics);
    EXPECT_EQ(exported.findings, Lines{});
    ASSERT_EQ(exported.questions.size(), 1u);
    EXPECT_EQ(aikenQuestion(exported.questions[0]), aiken);
    // Reads the expected text, which the line before has shown to equal the exported one.
    const Imported imported = import(aiken);
    EXPECT_EQ(imported.findings, Lines{});
    EXPECT_EQ(imported.questions, exported.questions);
}

// What Moodle reads, export writes, and import reads back the same.
TEST(AikenTest, ExportCarriesWhatMoodleReads) {
    struct Case {
        const char *name;
        std::string content;
        const char *aiken;
    };
    // "Я" is one byte in the question file but 2 in the UTF-8 of Aiken, so it is long enough,
    // while the "?" in the next test is refused. "Answer:" is not in capitals and therefore stays
    // a question.
    const Case cases[] = {
        {"a one-letter Russian question, 2 bytes of UTF-8", cp1251("1\nЯ\nда\nнет\notvet\n2\n"),
         "Я\nA) да\nB) нет\nANSWER: B\n"},
        {"a question starting with Answer:", "1\nAnswer: which?\nx\ny\notvet\n1\n",
         "Answer: which?\nA) x\nB) y\nANSWER: A\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Exported exported = exportQuestions(c.content, QuizFlow::Subject::Informatics);
        EXPECT_EQ(exported.findings, Lines{});
        ASSERT_EQ(exported.questions.size(), 1u);
        EXPECT_EQ(aikenQuestion(exported.questions[0]), c.aiken);
        // The way back must give the same question, so export writes nothing here that import
        // would read differently.
        const Imported imported = import(c.aiken);
        EXPECT_EQ(imported.findings, Lines{});
        EXPECT_EQ(imported.questions, exported.questions);
    }
}

TEST(AikenTest, ExportRefusesWhatAikenCannotCarry) {
    std::string many = "1\nQq\n";
    for (int i = 0; i < 63; ++i)
        many += "option\n";
    many += "otvet\n63\n";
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
        {"the right option beyond those Moodle names",
         many,
         {"1.dat:2: warning: this question has 63 options: the quiz makes each option button 7 "
          "pixels high, lower than a line of text (13)",
          "1.dat:67: error: the right option is number 63, and Moodle names the right one in "
          "Aiken among the first 62 only"}},
        {"NUL byte",
         std::string("1\nQq\na\0b\nb\notvet\n1\n", 19),
         {"1.dat:3:2: error: a NUL byte, which the quiz shows as a box and an Aiken file cannot "
          "hold"}},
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
        // Compares the complete list, so a second finding for the same cause would fail the row.
        EXPECT_EQ(exportQuestions(c.content, QuizFlow::Subject::Informatics).findings, c.findings);
    }
}

} // namespace
