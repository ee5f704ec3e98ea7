/*
 * Tests the conversion between question files and Moodle XML, first through the reader and writer
 * classes, then through the import, export and check commands. Small helpers build the XML, bank()
 * around multichoice() around answer(), with each question on one line, so that findings can be
 * matched by line and column. import() feeds it to a MoodleXmlReader, whose callbacks gather
 * questions and pictures while a Report collects the findings; xmlOf() goes the other way through
 * a MoodleXmlWriter. The round trips join the two, in memory and then with scratch files, where
 * exit codes and file contents count as well.
 */
#include "QuizFileCommand.h"
#include "Report.h"
#include "ScratchFiles.h"
#include "TextLines.h"
#include "convert/MoodleText.h"
#include "convert/MoodleXmlReader.h"
#include "convert/MoodleXmlWriter.h"
#include "convert/Question.h"
#include "convert/QuestionFileText.h"
#include "platform/core/CodePage.h"

#include <QString>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Questions = std::vector<Question>;

// Question texts are Windows-1251 while the literals here are UTF-8. Plain ASCII is the same bytes
// in both, so such texts go without this call.
std::string cp1251(const char *utf8) { return encodeCp1251(QString::fromUtf8(utf8)); }

// The number counts questions from 1, so the second question's picture comes with 2; the suffix
// includes its dot.
struct Picture {
    std::size_t number;
    std::string bytes;
    std::string suffix;
    std::string description;
    bool operator==(const Picture &other) const {
        return number == other.number && bytes == other.bytes && suffix == other.suffix &&
               description == other.description;
    }
};

// All that one reading yields. The findings are the report's printed lines, each still beginning
// with the file name.
struct Imported {
    Questions questions;
    Lines findings;
    std::vector<Picture> pictures;
};

// Reads the XML in pieces of pieceSize bytes, which must not be 0, or the loop below would never
// move on. A piece may end anywhere, inside a tag or between the bytes of one letter.
Imported importIn(const std::string &xml, std::size_t pieceSize) {
    std::ostringstream out;
    Report report(out, "in.xml");
    Imported imported;
    MoodleXmlReader reader(
        report, false,
        [&imported](const Question &question) { imported.questions.push_back(question); },
        [&imported](std::size_t number, const QByteArray &bytes, const char *suffix,
                    const std::string &description) {
            // The bytes are copied into a string of the test's own, so the record does not depend
            // on the reader's buffer after the callback returns.
            imported.pictures.push_back({number, bytes.toStdString(), suffix, description});
        });
    for (std::size_t at = 0; at < xml.size(); at += pieceSize)
        reader.feed(std::string_view(xml).substr(at, pieceSize));
    // Must come before the report is read: an empty text is never fed at all, so its finding can
    // come only from here.
    reader.finish();
    imported.findings = linesOf(out.str());
    return imported;
}

// The file given whole, and in pieces of 7 bytes: the same questions and findings.
Imported import(const std::string &xml) {
    // At least 1, because an empty text would otherwise give a step of 0.
    Imported whole = importIn(xml, std::max<std::size_t>(xml.size(), 1));
    const Imported pieces = importIn(xml, 7);
    EXPECT_EQ(pieces.questions, whole.questions);
    EXPECT_EQ(pieces.findings, whole.findings);
    EXPECT_EQ(pieces.pictures, whole.pictures);
    return whole;
}

// Compares only the start of each finding, so that a case can leave out the rest of a long
// message. The 7 is the length of "in.xml:". The size check leaves this function before a missing
// finding could be indexed.
void expectFindings(const Lines &findings, const Lines &expected) {
    ASSERT_EQ(findings.size(), expected.size()) << ::testing::PrintToString(findings);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(findings[i].substr(0, 7 + expected[i].size()), "in.xml:" + expected[i])
            << findings[i];
}

// A bank of the questions given, one a line.
std::string bank(const std::string &questions) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

// A multiple-choice question with one line of XML.
std::string multichoice(const std::string &text, const std::string &answers,
                        const std::string &more = "") {
    // The columns expected in the findings follow from this line. The question's opening tag takes
    // 29 characters, so the questiontext element starts at column 30 and its text at column 64.
    // With a one-character text, what follows starts at column 87. Changing a tag here moves them
    // all.
    return "<question type=\"multichoice\"><questiontext format=\"html\"><text>" + text +
           "</text></questiontext>" + more + answers + "</question>\n";
}

// The fraction is given as text, so that a case can pass one that is no number, such as "x".
std::string answer(const char *fraction, const std::string &text) {
    return std::string("<answer fraction=\"") + fraction + "\"><text>" + text + "</text></answer>";
}

// The usual pair of options, the first one right. They take 46 and 44 characters, so after a
// one-character question the second starts at column 133 and an answer added after both at column
// 177.
const std::string kTwo = answer("100", "a") + answer("0", "b");

// Writes the questions numbered from 1. The writer hands over its output in pieces, and the text
// is complete only after finish().
std::string xmlOf(const Questions &questions, bool shuffle = false) {
    std::string text;
    MoodleXmlWriter writer([&text](std::string_view piece) { text += piece; }, shuffle);
    for (std::size_t i = 0; i < questions.size(); ++i)
        writer.add(questions[i], i + 1);
    writer.finish();
    return text;
}

TEST(MoodleXmlTest, ReadsMultipleChoiceAsMoodleDoes) {
    struct Case {
        const char *name;
        std::string xml;
        Questions questions;
    };
    // Text in HTML is decoded twice, once as XML and once as HTML, so the escaped bold tag
    // disappears and the doubly escaped ampersand becomes one sign. Text marked plain_text is
    // decoded only as XML, so there the same tag stays as visible characters.
    const Case cases[] = {
        {"CDATA and HTML",
         bank(multichoice("<![CDATA[<p>Столица <b>России</b>?</p>]]>",
                          answer("100", "Москва") + answer("0", "<![CDATA[C# &amp; 1=2]]>"))),
         {{cp1251("Столица России?"), {cp1251("Москва"), "C# & 1=2"}, 1}}},
        {"escaped HTML",
         bank(multichoice("&lt;b&gt;Q&lt;/b&gt; &amp;amp;", kTwo)),
         {{"Q &", {"a", "b"}, 1}}},
        {"plain text keeps tags",
         bank("<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>"
              "&lt;b&gt; 1=2</text></questiontext>" +
              kTwo + "</question>"),
         {{"<b> 1=2", {"a", "b"}, 1}}},
        {"the right one last, fractions as Moodle writes them",
         bank(multichoice("Q", answer("0.0000000", "a") + answer("100.0000000", "b"))),
         {{"Q", {"a", "b"}, 2}}},
        {"Ответ look-alikes are options",
         bank(multichoice("Q", answer("100", "Ответ") + answer("0", "Otvet"))),
         {{"Q", {cp1251("Ответ"), "Otvet"}, 1}}},
        {"texts trimmed, names and feedback passed over",
         bank("<question type=\"multichoice\"><name><text>N</text></name><questiontext><text>\n  "
              "Q \n</text></questiontext><answer fraction=\"100\"><text> a </text><feedback>"
              "<text>f</text></feedback></answer>" +
              answer("0", "b") + "</question>"),
         {{"Q", {"a", "b"}, 1}}},
        {"two questions, a byte order mark",
         "\xEF\xBB\xBF" + bank(multichoice("Q1", kTwo) + multichoice("Q2", kTwo)),
         {{"Q1", {"a", "b"}, 1}, {"Q2", {"a", "b"}, 1}}},
        {"an internal entity",
         "<!DOCTYPE quiz [<!ENTITY e \"&#1046;&lt;\">]><quiz>" + multichoice("Q&e;", kTwo) +
             "</quiz>",
         {{cp1251("QЖ<"), {"a", "b"}, 1}}},
        {"windows-1251, as declared",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?><quiz>" +
             multichoice(cp1251("Вопрос"), kTwo) + "</quiz>",
         {{cp1251("Вопрос"), {"a", "b"}, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the questions are compared here. The windows-1251 bank also draws a warning, which
        // the next test covers.
        EXPECT_EQ(import(c.xml).questions, c.questions);
    }
}

TEST(MoodleXmlTest, NamesWhatItLeavesOutAtItsLineAndColumn) {
    struct Case {
        const char *name;
        std::string xml;
        Lines findings;
    };
    // A question without faults, put beside the faulty one so that the report does not add that
    // the file holds no question, as it does in the last case.
    const std::string good = multichoice("OK", kTwo);
    // A billion laughs: each entity ten of the one before.
    std::string entityBomb = "<!DOCTYPE quiz [<!ENTITY e0 \"laugh\">";
    // Entities e1 to e9 each refer ten times to the one before, so a single reference to e9 stands
    // for a billion laughs, or 5 billion characters.
    for (int i = 1; i < 10; ++i) {
        entityBomb += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            entityBomb += "&e" + std::to_string(i - 1) + ";";
        entityBomb += "\">";
    }
    entityBomb += "]>\n<quiz>" + multichoice("&e9;", kTwo) + "</quiz>";
    // And one entity of 100 characters 100,000 times: 10 MB out of 300 KB.
    std::string refs;
    for (int i = 0; i < 100000; ++i)
        refs += "&e;";
    const std::string entityFlood = "<!DOCTYPE quiz [<!ENTITY e \"" + std::string(100, 'x') +
                                    "\">]>\n<quiz>" + multichoice(refs, kTwo) + "</quiz>";
    // An expected line number without a column is matched with its colon and blank, so "5:
    // warning" also requires that no column is printed. The UTF-16 text is given its length of 6,
    // because its zero bytes would otherwise end it early.
    const Case cases[] = {
        {"a category",
         bank("<question type=\"category\"><category><text>t</text></category>"
              "</question>\n" +
              good),
         {"3:1: warning: a category"}},
        {"true/false",
         bank("<question type=\"truefalse\"></question>\n" + good),
         {"3:1: warning: a question of type \"truefalse\""}},
        {"single false",
         bank(multichoice("Q", kTwo, "<single>false</single>") + good),
         {"3:87: warning: <single>false</single>: Moodle imports"}},
        {"single 1",
         bank(multichoice("Q", kTwo, "<single>1</single>") + good),
         {"3:87: warning: <single>1</single> is neither"}},
        {"a partial fraction",
         bank(multichoice("Q", answer("100", "a") + answer("50", "b")) + good),
         {"3:133: warning: an answer weighs 50%"}},
        {"no fraction",
         bank(multichoice("Q", answer("100", "a") + "<answer><text>b</text></answer>") + good),
         {"3:133: warning: an answer without fraction"}},
        {"a fraction that is no number",
         bank(multichoice("Q", answer("100", "a") + answer("x", "b")) + good),
         {"3:133: error: fraction=\"x\" is no number"}},
        {"two right",
         bank(multichoice("Q", answer("100", "a") + answer("100", "b")) + good),
         {"3:1: warning: 2 answers are marked right"}},
        {"none right",
         bank(multichoice("Q", answer("0", "a") + answer("0", "b")) + good),
         {"3:1: error: no answer has fraction=\"100\""}},
        {"an empty option",
         bank(multichoice("Q", kTwo + answer("0", " ")) + good),
         {"3:177: warning: an empty answer: Moodle drops it"}},
        {"an Ответ look-alike",
         bank(multichoice("Q", kTwo + answer("0", "Ответ")) + good),
         {"3:177: warning: \"Ответ\" is not the end line"}},
        {"an option otvet",
         bank(multichoice("Q", kTwo + answer("0", "otvet")) + good),
         {"3:177: error: an option \"otvet\""}},
        {"a table",
         bank(multichoice("&lt;table&gt;&lt;tr&gt;&lt;td&gt;Q", kTwo) + good),
         {"3:30: warning: the question's formatting holds"}},
        {"empty once HTML is dropped",
         bank(multichoice("&lt;br&gt;", kTwo) + good),
         {"3:30: warning: the question's text is empty once"}},
        {"an external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
         "<quiz>" +
             multichoice("Q&e;", kTwo) + "</quiz>",
         {"2: warning: the external entity \"e\" is never read"}},
        {"an entity only an external DTD could declare",
         "<!DOCTYPE quiz SYSTEM \"quiz.dtd\">\n<quiz>" + multichoice("Q&u;", kTwo) + "</quiz>",
         {"2:71: warning: the external entity \"u\" is never read"}},
        {"entities that expand without end",
         entityBomb,
         {"2:70: error: its entities expand to far more text"}},
        {"one entity many times over",
         entityFlood,
         {"2:244390: error: its entities expand to far more text"}},
        {"an encoding import cannot read",
         "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><quiz>" + good + "</quiz>",
         {"1:31: error: the bank is in KOI8-R, as its XML declaration says, which import"}},
        {"windows-1251",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?><quiz>" + good + "</quiz>",
         {"1:1: warning: the bank is in windows-1251"}},
        {"blanks beside an entity",
         bank(multichoice("Q", kTwo) + "\n" + multichoice("x &amp; y", kTwo)),
         {"5: warning: a blank beside an entity reference outside CDATA"}},
        {"an entity in CDATA, in markup, without blanks",
         bank(multichoice("<![CDATA[x &amp; y]]>", answer("100", "a&amp;b") + answer("0", "c")) +
              "<!-- x &amp; y -->\n"),
         {}},
        {"CR alone",
         "<quiz>\r" + good.substr(0, good.size() - 1) + "\r</quiz>",
         {"1: warning: the lines end in CR alone"}},
        {"malformed", bank(good + "<question><b></question>"), {"4:16: error: malformed XML: "}},
        {"ends early", "<quiz>" + good, {"2:1: error: the file ends before its XML does"}},
        {"not a bank", "<html><body/></html>", {"1:1: error: not a Moodle XML question bank"}},
        {"not XML", "Q1 {=a ~b}", {"1:1: error: malformed XML"}},
        {"Windows-1251 undeclared",
         bank(multichoice(cp1251("Вопрос"), kTwo)),
         {"3:64: error: the file is not UTF-8 text from here on"}},
        {"empty", "", {"1:1: error: not a Moodle XML question bank"}},
        {"UTF-16", std::string("\xFF\xFE<\0q\0", 6), {"1: error: the file is UTF-16 text"}},
        {"no question",
         bank("<question type=\"essay\"></question>\n"),
         {"3:1: warning: a question of type \"essay\"", "1: error: the file holds no question"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectFindings(import(c.xml).findings, c.findings);
    }
}

TEST(MoodleXmlTest, PicturesAsTheQuizShowsThem) {
    // The samples only begin as PNG and JPEG files do; the rest is no picture data, so the reader
    // has to accept them without decoding them.
    const std::string png = "\x89PNG\r\n\x1A\n-png-";
    const std::string jpeg = "\xFF\xD8\xFF-jpeg-";
    const auto file = [](const char *name, const std::string &bytes) {
        return std::string("<file name=\"") + name + "\" path=\"/\" encoding=\"base64\">" +
               QByteArray::fromStdString(bytes).toBase64().toStdString() + "</file>";
    };
    // The text shows a.png whatever files are attached, so a question can lack its picture or
    // carry others that its text never names.
    const auto withFiles = [&](const std::string &files) {
        return "<question type=\"multichoice\"><questiontext format=\"html\"><text>"
               "<![CDATA[Q <img src=\"@@PLUGINFILE@@/a.png\" alt=\"Карта &amp; план\">]]></text>" +
               files + "</questiontext>" + kTwo + "</question>\n";
    };
    // The first question has no file, the second has the one its text shows, and the third has a
    // GIF, a JPEG and a PNG, none of them a.png.
    const Imported imported =
        import(bank(withFiles("") + withFiles(file("a.png", png)) +
                    withFiles(file("b.gif", "GIF89a") + file("c.jpg", jpeg) + file("d.png", png))));
    // Trouble with a picture costs no question: all three arrive, the first with a warning about
    // its formatting.
    EXPECT_EQ(imported.questions.size(), 3u);
    // The alt text of the <img> that shows a picture is its description.
    EXPECT_EQ(imported.pictures,
              (std::vector<Picture>{{2, png, ".png", "Карта & план"}, {3, jpeg, ".jpg", ""}}));
    // Columns count characters, not bytes: the nine Russian letters of the alt text come before
    // column 140, which would be 149 if each counted as its two UTF-8 bytes. In the third question
    // the GIF is passed over, the JPEG is taken as the first usable picture, and the PNG after it
    // is one too many.
    expectFindings(imported.findings, {"3:30: warning: the question's formatting holds",
                                       "5:140: warning: the picture b.gif is neither PNG nor JPEG",
                                       "5:266: warning: another picture, d.png"});
}

TEST(MoodleXmlTest, ImageDescriptionIsTheAltText) {
    struct Case {
        const char *html;
        const char *description;
    };
    // Tag and attribute names match in any case and order and with either kind of quote, and a run
    // of blanks becomes one. The description must come from an img element whose src is the
    // picture asked for, and data-alt must not pass for alt.
    const Case cases[] = {
        {"<img src=\"@@PLUGINFILE@@/a.png\" alt=\"A &amp; B\">", "A & B"},
        {"<p>x</p><IMG ALT='one  two' SRC=\"@@PLUGINFILE@@/a.png\"/>", "one two"},
        {"<img data-alt=\"no\" src=\"@@PLUGINFILE@@/a.png\">", ""},
        {"<img src=\"@@PLUGINFILE@@/a.png\">", ""},
        {"<a href=\"@@PLUGINFILE@@/a.png\" alt=\"no\">", ""},
        {"<img src=\"@@PLUGINFILE@@/b.png\" alt=\"other\">", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(imageDescription(c.html, "@@PLUGINFILE@@/a.png"), c.description);
    }
}

TEST(MoodleXmlTest, RefusesAFileLargerThan64MiB) {
    std::ostringstream out;
    Report report(out, "in.xml");
    std::size_t taken = 0;
    MoodleXmlReader reader(report, false, [&taken](const Question &) { ++taken; });
    reader.feed("<quiz>" + multichoice("Q", kTwo));
    // Each comment is 1 MiB and 7 characters long, so 64 of them with the question pass the limit
    // by less than 1 KiB. No single piece is near it: the size is summed over the calls of feed().
    const std::string comment = "<!--" + std::string(std::size_t{1024} * 1024, 'x') + "-->";
    for (int i = 0; i < 64; ++i)
        reader.feed(comment);
    reader.feed("</quiz>");
    reader.finish();
    // The whole output is compared, so neither the later pieces nor finish() may add a second
    // finding to the refusal.
    EXPECT_EQ(out.str(), "in.xml: error: the file is larger than 64 MiB, more than a question "
                         "bank holds: not read\n");
}

TEST(MoodleXmlTest, WritesAsMoodlesExporter) {
    const std::string xml = xmlOf({{cp1251("Что ]]> это? <b>"), {"a", "b"}, 2}}, true);
    EXPECT_NE(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
    // The mark that ends a CDATA section cannot stand inside one, so the section is closed after
    // the two brackets and a new one opened before the "greater than" sign. The bold tag stays as
    // it is, because the text is declared plain.
    EXPECT_NE(xml.find("<![CDATA[Что ]]]]><![CDATA[> это? <b>]]>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<questiontext format=\"plain_text\">"), std::string::npos);
    EXPECT_NE(xml.find("<single>true</single>"), std::string::npos);
    EXPECT_NE(xml.find("<shuffleanswers>true</shuffleanswers>"), std::string::npos);
    // The line break and the six blanks belong to the text sought, so a change of the writer's
    // indentation fails here too.
    EXPECT_NE(xml.find("<answer fraction=\"0\" format=\"plain_text\">\n      <text><![CDATA[a]]>"),
              std::string::npos);
    EXPECT_NE(
        xml.find("<answer fraction=\"100\" format=\"plain_text\">\n      <text><![CDATA[b]]>"),
        std::string::npos);
    // The setting is written out when it is off as well, not left to Moodle's default.
    EXPECT_NE(xmlOf({{"Q", {"a", "b"}, 1}}).find("<shuffleanswers>false</shuffleanswers>"),
              std::string::npos);
    // With a picture the text is HTML, its own marks escaped.
    std::string html;
    MoodleXmlWriter writer([&html](std::string_view piece) { html += piece; }, false);
    // Here the "greater than" sign is escaped as HTML, so the text no longer holds the mark that
    // ends a section, and one section is enough.
    writer.add({"a < b & ]]>", {"a", "b"}, 1}, 1, "png", "1-1.png", "A & B");
    writer.finish();
    EXPECT_NE(html.find("<questiontext format=\"html\">\n      <text><![CDATA[a &lt; b &amp; "
                        "]]&gt;<br><img src=\"@@PLUGINFILE@@/1-1.png\" "
                        "alt=\"A &amp; B\">]]></text>"),
              std::string::npos)
        << html;
}

// A long text is written a piece at a time: a "]]>", or a Russian letter
// (two bytes in UTF-8), across two pieces comes out as writeCDATA writes the
// whole text.
TEST(MoodleXmlTest, WritesALongTextAsWholeAcrossItsPieces) {
    const std::size_t piece = MoodleXmlWriter::kPiece;
    // The cases move the mark across the edge, with none, one, two or three brackets left in the
    // first piece. The brackets may also turn out to belong to no mark, so the writer can decide
    // about them only when it sees what follows. The run of brackets alone is longer than two
    // pieces and never comes to a "greater than" sign.
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        {"\"]]>\" after a piece's last byte", std::string(piece, 'a') + "]]>b"},
        {"\"]\" ends a piece", std::string(piece - 1, 'a') + "]]>b"},
        {"\"]]\" end a piece", std::string(piece - 2, 'a') + "]]>b"},
        {"\"]]]\" end a piece", std::string(piece - 3, 'a') + "]]]>b"},
        {"\"]]\" end a piece, no \">\" follows", std::string(piece - 2, 'a') + "]]b]"},
        {"a text of \"]\" only", std::string(2 * piece + 1, ']')},
        {"\"]]>\" across two pieces twice",
         std::string(piece - 1, 'a') + "]]>" + std::string(piece - 3, 'b') + "]]>"},
        {"a Russian letter across a piece", std::string(piece - 1, 'a') + cp1251("Жук")},
    };
    for (const auto &c : cases) {
        // Qt's own writer, given the whole text at once, sets the expected form.
        QString whole;
        QXmlStreamWriter reference(&whole);
        reference.writeCDATA(decodeCp1251(c.text));
        const std::string expected = "<text>" + whole.toStdString() + "</text>";
        // The same text serves as question and as first option, so that both ways of writing it
        // are covered by one file.
        const std::string xml = xmlOf({{c.text, {c.text, "b"}, 1}});
        const std::size_t text = xml.find(expected);
        EXPECT_NE(text, std::string::npos) << c.name;
        // Searches on from just past the first hit for the option's copy. If the first search
        // failed, the sum wraps round to 0 and the search simply starts at the beginning.
        EXPECT_NE(xml.find(expected, text + 1), std::string::npos) << c.name << ": the option";
        EXPECT_EQ(importIn(xml, xml.size()).questions, Questions({{c.text, {c.text, "b"}, 1}}))
            << c.name;
    }
}

// A long text comes from the parser in pieces, as the file comes in pieces,
// and is kept in pieces of its own until it ends: a Russian letter or an
// entity cut between two pieces is read as in the whole.
TEST(MoodleXmlTest, ReadsALongTextAsWholeAcrossItsPieces) {
    std::string cdata, escaped, expected;
    // Past two of the reader's pieces in UTF-8.
    for (std::size_t i = 0; i < MoodleXmlReader::kTextPiece / 3; ++i) {
        // Each round adds 6 bytes in CDATA and 9 when escaped, but 4 to the Windows-1251 result.
        // The "less than" sign stands before a Russian letter, which begins no tag, so it must
        // stay in the text.
        cdata += "Жa<ё";
        escaped += "Жa&lt;ё";
        expected += cp1251("Жa<ё");
    }
    for (const std::string &text : {"<![CDATA[" + cdata + "]]>", escaped}) {
        const std::string xml = bank(multichoice(text, kTwo));
        // 4093 is one more than a multiple of 6 and has no factor in common with 9, so from piece
        // to piece the cut moves to another place in the repeated pattern, in either form. The
        // second size gives the file whole.
        for (const std::size_t piece : {std::size_t{4093}, xml.size()}) {
            const Imported imported = importIn(xml, piece);
            EXPECT_EQ(imported.questions, Questions({{expected, {"a", "b"}, 1}}))
                << text.substr(0, 20) << " in pieces of " << piece;
            // The message after the check is evaluated only when the check fails, so the first
            // finding is never read from an empty list.
            EXPECT_TRUE(imported.findings.empty()) << imported.findings[0];
        }
    }
}

TEST(MoodleXmlTest, WrittenQuestionsReadBackTheSame) {
    // Texts that would change if they were taken for HTML: the escaped sign in the second question
    // must come back as four characters, not as one. The tab, the quotes and the number sign must
    // survive the change of encoding both ways.
    const Questions questions = {
        {cp1251("Вопрос №1 — «да»? C# и 1=2 ]]> <b>&amp;</b>"), {cp1251("Ответы"), "x\ty"}, 2},
        {"Q", {"<i>a</i>", "&lt;", "]]>"}, 3},
    };
    const Imported back = import(xmlOf(questions));
    EXPECT_EQ(back.questions, questions);
    EXPECT_TRUE(back.findings.empty()) << back.findings[0];
}

// Export of a question file with a picture, then import: the same file and
// the same picture beside it.
TEST(MoodleXmlTest, ExportThenImportCarriesPictures) {
    ScratchFiles files;
    const std::string file = questionFileText(
        {{cp1251("Язык C# и 1=2?"), {cp1251("да"), cp1251("нет")}, 2}, {"Q2", {"a", "b"}, 1}},
        QuizFlow::Subject::Russian);
    // A picture that the quiz can show, as check reads it.
    const std::string png = contentOf(SAMPLES_DIR "/classroom/1-3.png");
    // A file that is not there reads as empty, so without this check the round trip would go on
    // with an empty picture.
    ASSERT_FALSE(png.empty());
    files.write("02.dat", file);
    files.write("02-2.png", png);
    // The description holds quotes, an ampersand and angle brackets, which have to be escaped in
    // the alt attribute on export and restored on import.
    files.write("02-2.txt", "Схема сети: \"A\" & <B>\n");
    files.track("back/02-2.txt");
    files.makeFolder("back");
    files.track("out.xml");
    files.track("back/02.dat");
    files.track("back/02-2.png");
    std::ostringstream out, err;
    ASSERT_EQ(runQuizFile({"export", "02.dat", "out.xml"}, out, err), 0) << out.str() << err.str();
    EXPECT_NE(contentOf("out.xml").find("@@PLUGINFILE@@/02-2.png"), std::string::npos);
    ASSERT_EQ(runQuizFile({"import", "out.xml", "back/02.dat"}, out, err), 0)
        << out.str() << err.str();
    EXPECT_EQ(contentOf("back/02.dat"), file);
    EXPECT_EQ(contentOf("back/02-2.png"), png);
    EXPECT_EQ(contentOf("back/02-2.txt"), "Схема сети: \"A\" & <B>\n");
    // Both runs wrote to the same two streams, so this also shows that neither of them gave a
    // warning.
    EXPECT_EQ(out.str() + err.str(),
              "out.xml: written: 2 questions\nback/02.dat: written: 2 questions\n");
    // What check finds in the file imported, it finds in the file exported, and
    // nothing more.
    std::ostringstream checkOut, checkErr, originalOut, originalErr;
    EXPECT_EQ(runQuizFile({"check", "back/02.dat"}, checkOut, checkErr), 0);
    EXPECT_EQ(runQuizFile({"check", "02.dat"}, originalOut, originalErr), 0);
    std::string imported = checkOut.str();
    // Takes the folder out of the file names in the findings, which are then the only difference
    // allowed between the two reports.
    for (std::size_t at; (at = imported.find("back/")) != std::string::npos;)
        imported.erase(at, 5);
    EXPECT_EQ(imported, originalOut.str());
    // A picture that exists is replaced only with --force, and then nothing is written.
    files.write("back/02-2.png", "old");
    // With the question file gone, the picture is the only thing that can stand in the way of the
    // import.
    std::remove("back/02.dat");
    std::ostringstream refusedOut, refusedErr;
    // A refusal to overwrite ends with 2, while errors in the data end with 1, as in the tests
    // below.
    EXPECT_EQ(runQuizFile({"import", "out.xml", "back/02.dat"}, refusedOut, refusedErr), 2);
    EXPECT_EQ(contentOf("back/02-2.png"), "old");
    // An absent file reads as empty: the picture in the way was noticed before the question file
    // was written.
    EXPECT_EQ(contentOf("back/02.dat"), "");
    EXPECT_EQ(runQuizFile({"import", "--force", "out.xml", "back/02.dat"}, out, err), 0);
    EXPECT_EQ(contentOf("back/02-2.png"), png);
}

TEST(MoodleXmlTest, ExportRefusesControlCharactersAtTheirLine) {
    ScratchFiles files;
    files.write("1.dat", questionFileText({{"Q\x01", {"a", "b\x1B"}, 1}, {"Q2", {"a\tb", "c"}, 1}},
                                          QuizFlow::Subject::Informatics));
    files.track("out.xml");
    std::ostringstream out, err;
    EXPECT_EQ(runQuizFile({"export", "1.dat", "out.xml"}, out, err), 1);
    EXPECT_EQ(linesOf(out.str()),
              (Lines{"1.dat:2:2: error: a control character U+0001, which XML cannot hold: "
                     "Moodle's own export writes it and then cannot read its file",
                     "1.dat:4:2: error: a control character U+001B, which XML cannot hold: "
                     "Moodle's own export writes it and then cannot read its file"}));
    // Export goes on to report the second error, but leaves no output file behind.
    EXPECT_EQ(contentOf("out.xml"), "");
}

TEST(MoodleXmlTest, KeepGoingWritesTheQuestionsWithoutErrors) {
    ScratchFiles files;
    // The fault is in the middle question, so this also shows that reading goes on after it.
    files.write("bank.xml", bank(multichoice("Q1", kTwo) +
                                 multichoice("Q2", answer("100", "a") + answer("x", "b")) +
                                 multichoice("Q3", kTwo)));
    files.track("1.dat");
    std::ostringstream out, err;
    EXPECT_EQ(runQuizFile({"import", "bank.xml", "1.dat"}, out, err), 1);
    EXPECT_EQ(contentOf("1.dat"), "");
    // The exit code stays 1 although a file is written, so a caller can still tell that a question
    // was left out.
    EXPECT_EQ(runQuizFile({"import", "--keep-going", "bank.xml", "1.dat"}, out, err), 1);
    EXPECT_EQ(contentOf("1.dat"), questionFileText({{"Q1", {"a", "b"}, 1}, {"Q3", {"a", "b"}, 1}},
                                                   QuizFlow::Subject::Informatics));
}

TEST(MoodleXmlTest, ShuffleAnswersFromQuizIni) {
    ScratchFiles files;
    files.write("1.dat", questionFileText({{"Q", {"a", "b"}, 1}}, QuizFlow::Subject::Informatics));
    // The command line says nothing about shuffling, so the setting can come only from this file,
    // which lies beside the question file.
    files.write("quiz.ini", "[test]\nshuffle_options = true\n");
    files.track("out.xml");
    std::ostringstream out, err;
    ASSERT_EQ(runQuizFile({"export", "1.dat", "out.xml"}, out, err), 0) << out.str() << err.str();
    EXPECT_NE(contentOf("out.xml").find("<shuffleanswers>true</shuffleanswers>"),
              std::string::npos);
}

} // namespace
