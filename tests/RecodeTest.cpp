/*
 * Runs texts in several encodings through Recoding and compares the Windows-1251 bytes it writes
 * and the lines it reports. Each case goes through recode, which calls recodeIn twice, with the
 * input whole and cut into single bytes, and expects the same outcome. The findings are read from
 * the Report's stream, where the input goes by the name in.dat.
 */
#include "Report.h"
#include "TextLines.h"
#include "convert/Recoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// What one run gave: the pieces passed to the output function, joined, and the report split into
// lines.
struct Recoded {
    std::string written;
    Lines findings;
};

// pieceSize must not be 0, or the loop would never advance; for an empty input recode passes 1 and
// nothing is fed.
Recoded recodeIn(const std::string &in, bool replacing, std::size_t pieceSize) {
    std::ostringstream out;
    Report report(out, "in.dat");
    Recoded recoded;
    Recoding recoding(report, replacing,
                      [&recoded](std::string_view piece) { recoded.written += piece; });
    for (std::size_t at = 0; at < in.size(); at += pieceSize)
        recoding.feed(std::string_view(in).substr(at, pieceSize));
    // Has to follow the last piece: a character still incomplete there, like the lone \xD0 in
    // "ab\xD0", can be told from a cut between pieces only once the input has ended.
    recoding.finish();
    recoded.findings = linesOf(out.str());
    return recoded;
}

// Whole, and byte by byte: a character or a CR LF cut between two pieces
// reads the same.
Recoded recode(const std::string &in, bool replacing) {
    Recoded whole = recodeIn(in, replacing, std::max<std::size_t>(in.size(), 1));
    const Recoded bytes = recodeIn(in, replacing, 1);
    EXPECT_EQ(bytes.written, whole.written);
    EXPECT_EQ(bytes.findings, whole.findings);
    return whole;
}

// Builds the string from numbers because UTF-16 input holds zero bytes, at which a string made
// from a plain literal would end.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values)
        text += static_cast<char>(value);
    return text;
}

TEST(RecodeTest, WritesWindows1251WithCrLf) {
    struct Case {
        const char *name;
        std::string in;
        // When set, a character with a known substitute is written as that and gives a warning, as
        // × becomes "x". One without a substitute, like 中, is an error either way.
        bool replacing;
        std::string written; // when there is no error
        Lines findings;
    };
    // Columns in the findings count characters, not bytes: in "2 × 3 × 4" the second × is at
    // column 7, though the first takes two bytes in UTF-8. The surrogates D83D and DE00 make one
    // character, 0x10000 + 0xF400 + 0x200 = U+1F600.
    const Case cases[] = {
        {"UTF-8, LF", "1\nДа\nответ\n", false, "1\r\n\xc4\xe0\r\n\xee\xf2\xe2\xe5\xf2\r\n", {}},
        {"UTF-8 with a byte order mark, CR LF, no end at the end",
         "\xEF\xBB\xBF"
         "2 Я\r\n№ — «»",
         false,
         "2 \xdf\r\n\xb9 \x97 \xab\xbb",
         {}},
        {"lone CR and CR LF mixed", "a\rb\r\nc\n\rd", false, "a\r\nb\r\nc\r\n\r\nd", {}},
        {"UTF-16 little-endian",
         bytes({0xFF, 0xFE, '1', 0, '\r', 0, '\n', 0, 0x16, 0x04}),
         false,
         "1\r\n\xc6",
         {}},
        {"UTF-16 big-endian",
         bytes({0xFE, 0xFF, 0, '1', 0, '\n', 0x04, 0x16}),
         false,
         "1\r\n\xc6",
         {}},
        {"characters with no form, each",
         "1\n2 × 3 × 4\n\xF0\x9F\x98\x80",
         false,
         "",
         {"in.dat:2:3: error: U+00D7 × has no Windows-1251 form",
          "in.dat:2:7: error: U+00D7 × has no Windows-1251 form",
          "in.dat:3:1: error: U+1F600 \xF0\x9F\x98\x80 has no Windows-1251 form"}},
        {"an invisible character named by its code",
         "a\xE2\x80\x8B"
         "b",
         false,
         "",
         {"in.dat:1:2: error: U+200B has no Windows-1251 form"}},
        {"surrogate pair in UTF-16",
         bytes({0xFF, 0xFE, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}),
         false,
         "",
         {"in.dat:1:2: error: U+1F600 \xF0\x9F\x98\x80 has no Windows-1251 form"}},
        {"replaced",
         "2 × 2\n½\n",
         true,
         "2 x 2\r\n 1/2 \r\n",
         {"in.dat:1:3: warning: U+00D7 × has no Windows-1251 form: written as \"x\"",
          "in.dat:2:1: warning: U+00BD ½ has no Windows-1251 form: written as \" 1/2 \""}},
        {"no replacement",
         "a\n中\n",
         true,
         "",
         {"in.dat:2:1: error: U+4E2D 中 has no Windows-1251 form"}},
        {"Windows-1251 already",
         "1\n\xc4\xe0\n\xc4\n",
         false,
         "",
         {"in.dat:2:1: error: the file is not UTF-8 text from here on: is it in Windows-1251 "
          "already?"}},
        {"cut UTF-8 at the end",
         "ab\xD0",
         false,
         "",
         {"in.dat:1:3: error: the file is not UTF-8 text from here on: is it in Windows-1251 "
          "already?"}},
        {"odd UTF-16",
         bytes({0xFF, 0xFE, 'a', 0, 'b'}),
         false,
         "",
         {"in.dat:1:2: error: the file ends within a UTF-16 character"}},
        {"lone surrogate in UTF-16",
         bytes({0xFF, 0xFE, 'a', 0, 0x00, 0xDC, 'b', 0}),
         false,
         "",
         {"in.dat:1:2: error: the file is not UTF-16 text from here on"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Recoded recoded = recode(c.in, c.replacing);
        EXPECT_EQ(recoded.findings, c.findings);
        // The error cases leave the written bytes open; recode has still checked that both runs
        // wrote the same.
        if (!c.written.empty()) {
            EXPECT_EQ(recoded.written, c.written);
        }
    }
}

} // namespace
