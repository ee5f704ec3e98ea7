/*
 * Checks the rules for single lines: whether a text is ASCII or valid UTF-8, whether it reads or
 * looks like the end line "otvet", which number it means, and how it is quoted for messages and
 * for the shell. Most tests walk a table of inputs with expected results; the byte scans and the
 * quick test are instead run over generated texts, so that no position or first byte is missed.
 * Texts are Windows-1251 bytes except where UTF-8 itself is tested, while quoted text comes out in
 * UTF-8.
 */
#include "text/LineRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineRulesTest, AsciiTestSeesAHighByteWhereverItIs) {
    // Sizes 0 to 70 take in the empty text and the lengths on both sides of 8, 16, 32 and 64,
    // where a scan that reads whole blocks would turn to its leftover bytes.
    for (std::size_t size = 0; size <= 70; ++size) {
        const std::string plain(size, 'a');
        EXPECT_TRUE(isAscii(plain)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string text = plain;
            text[at] = '\x80';
            EXPECT_FALSE(isAscii(text)) << "byte " << at << " of " << size;
        }
    }
}

TEST(LineRulesTest, ByteTestSeesTheByteWhereverItIs) {
    for (std::size_t size = 0; size <= 70; ++size) {
        // The filler is the neighbour of the byte sought and is a high byte too, so a scan that
        // only looked for high bytes would fail here.
        const std::string plain(size, '\x97');
        EXPECT_FALSE(holdsByte(plain, '\x98')) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string text = plain;
            text[at] = '\x98';
            EXPECT_TRUE(holdsByte(text, '\x98')) << "byte " << at << " of " << size;
        }
    }
}

TEST(LineRulesTest, TellsWhereUtf8Ends) {
    struct Case {
        const char *text;
        std::size_t invalidAt;
    };
    // An offset names the first byte of the bad sequence, not the byte that showed it to be bad: a
    // lead byte at 1 followed by a plain letter at 2 gives 1.
    const std::size_t valid = std::string_view::npos;
    // clang-format off
    const Case cases[] = {
        {"plain",                       valid},
        {"\xD0\x96\xE2\x82\xAC",        valid}, // Ж€
        {"\xF0\x9F\x98\x80",            valid}, // beyond 16 bits
        {"a\xE0\xE0",                   1},
        {"ab\xC0\xAF",                  2},     // overlong '/'
        {"\xED\xA0\x80",                0},     // a surrogate
        {"\xF4\x90\x80\x80",            0},     // above U+10FFFF
        {"\xD0",                        0},     // cut short
        {"\x80",                        0},
        {"\xc2\xee\xef\xf0\xee\xf1",    0},     // Windows-1251 "Вопрос"
        {"\xC2\x80\xDF\xBF",            valid}, // the first and last of two bytes
        {"a\xD0\x41",                  1},     // a lead byte, then no continuation
        {"\xD0\x96\xD0",                2},     // cut short after a whole one
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(firstInvalidUtf8(c.text), c.invalidAt);
    }
    std::u32string characters;
    // The four characters take 1, 2, 3 and 2 bytes, so the bad byte is at 8; what was decoded
    // before it is still handed over.
    EXPECT_EQ(firstInvalidUtf8("a\xD0\x96\xE2\x82\xAC\xDF\xBF\xFF", &characters), 8u);
    EXPECT_EQ(characters, U"aЖ€\u07FF");
}

TEST(LineRulesTest, ReadsLikeTheEndLineButForCaseOrBlanks) {
    for (const char *text : {"Otvet", "OTVET", "otvet ", " otvet", "\totVet\t"})
        EXPECT_TRUE(readsAsEndLine(text)) << text;
    // "otvet" itself is the end line, not something that merely reads like it, so the answer for
    // it is false.
    for (const char *text : {"otvet", "otvety", "o tvet", "", "  ", "answer"})
        EXPECT_FALSE(readsAsEndLine(text)) << text;
}

TEST(LineRulesTest, LooksLikeTheEndLineInOtherLettersOrWithMoreOnTheLine) {
    using Look = EndLineLookAlike;
    struct Case {
        const char *text; // Windows-1251
        Look look;
    };
    // clang-format off
    const Case cases[] = {
        {"Otvet",                          Look::Word},
        {" otvet\t",                       Look::Word},
        {"\xEE\xF2\xE2\xE5\xF2",            Look::Word},          // ответ
        {"\xCE\xD2\xC2\xC5\xD2",            Look::Word},          // ОТВЕТ
        {"\xEEtvet",                       Look::Word},          // a Cyrillic о
        {"ot\xE2" "et",                    Look::Word},          // a Cyrillic в
        {"otv\xC5t",                       Look::Word},          // a Cyrillic Е
        {"0tvet",                          Look::Word},
        {"otvet:",                         Look::Word},
        {"otvet.",                         Look::Word},
        {"otvet\xA0",                      Look::Word},
        {"otvet 1",                        Look::WordAndNumber},
        {"otvet: 12",                      Look::WordAndNumber},
        {"\xCE\xF2\xE2\xE5\xF2: 2",         Look::WordAndNumber}, // Ответ: 2
        {"otvet",                          Look::No},
        {"otvety",                         Look::No},
        {"\xEE\xF2\xE2\xE5\xF2\xFB",        Look::No},            // ответы
        {"otve",                           Look::No},
        {"o tvet",                         Look::No},
        {"otvet 1 2",                      Look::No},
        {"otvet::",                        Look::No},
        {"otvet 1a",                       Look::No},
        {"otvet-1",                        Look::No},
        {"answer",                         Look::No},
        {"",                               Look::No},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(looksLikeEndLine(c.text), c.look);
        if (c.look != Look::No) {
            // Checked in one direction only: the quick test may say yes to a line that turns out
            // to be no look-alike.
            EXPECT_TRUE(mayLookLikeEndLine(c.text));
        }
    }
}

// The checker passes an option by when mayLookLikeEndLine() says no: it must
// say yes to every line that looksLikeEndLine() takes, or that is "otvet",
// whatever its first byte.
TEST(LineRulesTest, TheEndLinesQuickTestPassesNoLookAlikeBy) {
    for (int byte = 0; byte < 256; ++byte) {
        // Built from a count and a character, so that byte 0 gives a text of length one too.
        const std::string first(1, static_cast<char>(byte));
        // The byte replaces the first letter, stands before the whole word or stands alone. With
        // '0' the first text is "0tvet", and with 0xEE the fourth is the Russian word in
        // Windows-1251.
        for (const std::string &text :
             {first + "tvet", first + "otvet", first + "TVET 2", first + "\xF2\xE2\xE5\xF2", first})
            if (looksLikeEndLine(text) != EndLineLookAlike::No || text == "otvet") {
                EXPECT_TRUE(mayLookLikeEndLine(text)) << "first byte " << byte;
            }
    }
}

TEST(LineRulesTest, ReadsTheNumberAnAnswerLineMeans) {
    // A meant value of -1 stands for no number, which is why "-1" gives it as well; eleven nines
    // give it too, not a number cut to fit.
    struct Case {
        const char *text;
        long long meant;
    };
    // clang-format off
    const Case cases[] = {
        {"2", 2}, {" 2", 2}, {"2\t", 2}, {"+2", 2}, {"002", 2}, {"10", 10}, {"2\xA0", 2},
        {"", -1}, {"+", -1}, {"-1", -1}, {"2a", -1}, {"2 2", -1}, {"99999999999", -1},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(meantNumber(c.text), c.meant) << c.text;
}

TEST(LineRulesTest, QuotesForMessagesAndForTheShell) {
    EXPECT_EQ(quotedText("\xc4\xe0"), "\"Да\"");
    // Up to 40 characters are shown; the 41st is replaced by the dots.
    EXPECT_EQ(quotedText(std::string(41, 'x')), "\"" + std::string(40, 'x') + "...\"");
    // What cannot be seen is written out.
    EXPECT_EQ(quotedText("a\tb"), "\"a\\tb\"");
    EXPECT_EQ(quotedText("2\xA0"), "\"2\\u00A0\"");
    EXPECT_EQ(quotedText("\x01\xAD\x7F\xC4"), "\"\\x01\\u00AD\\x7F\xD0\x94\"");
    // The limit counts characters of the source, not of the output: 39 letters and one tab make
    // 40, though the tab is written as two.
    EXPECT_EQ(quotedText(std::string(39, 'x') + "\t\t"), "\"" + std::string(39, 'x') + "\\t...\"");
    EXPECT_EQ(shellWord("dir/1.dat"), "dir/1.dat");
    EXPECT_EQ(shellWord("my 1.dat"), "'my 1.dat'");
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting opened again.
    EXPECT_EQ(shellWord("it's"), "'it'\\''s'");
    // Without quotes an empty word would vanish from the command line.
    EXPECT_EQ(shellWord(""), "''");
}

} // namespace
