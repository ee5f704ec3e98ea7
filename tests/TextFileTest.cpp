/*
 * Checks TextFile against real files: the tests write known bytes to scratch files, open them by
 * bare name and compare what comes back. Most cases are tables run in a loop over one TextFile, so
 * they also rely on open() starting afresh. A failed open or read does not throw by itself; it
 * leaves a pending code that check() raises as EInOutError, and raisedCode() turns that back into
 * a number. The tests cover the count grammar, line reading, peeking and the counters, then buffer
 * edges, failure codes and locks.
 */
#include "platform/core/TextFile.h"
#include "ScratchFiles.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The code check() raises, 0 when nothing is pending.
int raisedCode(TextFile &file) {
    try {
        // Checking also clears the pending code, so asking twice after one failure gives the code
        // first and 0 the second time.
        file.check();
    } catch (const EInOutError &error) {
        return error.code();
    }
    return 0;
}

// Reads into a new empty string on each call, so nothing of an earlier line can show through.
// Tests that care about reusing one text, or about views, call the file's own methods instead.
std::string readLine(TextFile &file) {
    std::string text;
    file.readLine(text);
    return text;
}

// GoogleTest builds a new fixture for each test, so an open file or a pending code cannot leak
// from one test to the next. Within a test the same TextFile is carried on from case to case.
class TextFileTest : public testing::Test {
  protected:
    ScratchFiles files;
    TextFile file;
};

// A count may have a sign, then decimal digits or hex digits after $, x or 0x. Hex fills 32 bits
// and may wrap, so $FFFFFFFF is -1 and its negation 1, while decimals outside the signed range
// give 106. An empty or blank file yields 0 without an error. The token ends before a blank, which
// stays for the next read: "- 5" fails on the lone sign and leaves " 5".
TEST_F(TextFileTest, ReadsTheCountGrammar) {
    struct Case {
        std::string content;
        std::int32_t value;
        int code;
        std::string rest; // the rest of the line after the count
    };
    // A token is cut at 32 characters: 31 zeros and the "1" fill it, so the value is 1 and the "7"
    // is left on the line.
    const std::string zeros31(31, '0');
    // The six digits of 123456 lie at offsets 65533 to 65538, three on each side of the 65536
    // mark.
    const std::string blanks(65533, ' '); // the token crosses a refill of the buffer
    // clang-format off
    const Case cases[] = {
        // content                      value       code  rest
        {"+10",                         10,         0,    ""},
        {"007\n",                       7,          0,    ""},
        {"$A",                          10,         0,    ""},
        {"0X1f",                        31,         0,    ""},
        {"0x1F",                        31,         0,    ""},
        {"x1F",                         31,         0,    ""},
        {"X1f",                         31,         0,    ""},
        {"$FFFFFFFF",                   -1,         0,    ""},
        {"-$FFFFFFFF",                  1,          0,    ""},
        {"+$FFFFFFFF",                  -1,         0,    ""},
        {"-$80000000",                  INT_MIN,    0,    ""},
        {"$000000001",                  1,          0,    ""},
        {"-0x10",                       -16,        0,    ""},
        {"2147483647",                  INT_MAX,    0,    ""},
        {"-2147483648",                 INT_MIN,    0,    ""},
        {"0",                           0,          0,    ""},
        {"1 0",                         1,          0,    " 0"},
        {"2\tquestion",                 2,          0,    "\tquestion"},
        {" \t\r\n\n  \x01 42\n",        42,         0,    ""},
        {"",                            0,          0,    ""},
        {"   \n \n",                    0,          0,    ""},
        {"\x1a" "5\nnext",              0,          0,    ""},
        {zeros31 + "17",                1,          0,    "7"},
        {blanks + "123456 rest",        123456,     0,    " rest"},
        {"2147483648",                  0,          106,  ""},
        {"-2147483649",                 0,          106,  ""},
        {"$100000000",                  0,          106,  ""},
        {"$",                           0,          106,  ""},
        {"x",                           0,          106,  ""},
        {"0x",                          0,          106,  ""},
        {"0xG",                         0,          106,  ""},
        {"00x1F",                       0,          106,  ""},
        {"+",                           0,          106,  ""},
        {"- 5",                         0,          106,  " 5"},
        {"+-1",                         0,          106,  ""},
        {"10.",                         0,          106,  ""},
        {"10,",                         0,          106,  ""},
        {"10\xe2\xee\xef\xf0\xee\xf1\xee\xe2", 0,   106,  ""},
        {"\xef\xbb\xbf" "2",            0,          106,  ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE("content: " + c.content);
        files.write("count.txt", c.content);
        file.open("count.txt");
        // The open's code is taken first, so a code found after the count can only come from
        // reading the count.
        ASSERT_EQ(raisedCode(file), 0);
        EXPECT_EQ(file.readInteger(), c.value);
        EXPECT_EQ(raisedCode(file), c.code);
        // Reading goes on after a bad count too. For "\x1a" "5\nnext" the rest is empty because
        // the Ctrl-Z, left unread by the count, ends this line at once.
        EXPECT_EQ(readLine(file), c.rest);
    }
}

TEST_F(TextFileTest, CtrlZBeforeTheCountStaysUnread) {
    files.write("z.txt", "  \x1a"
                         "abc\nnext\n");
    file.open("z.txt");
    // The search for a count passes the two blanks and ends at the Ctrl-Z with 0 and no error, as
    // it would at the end of the file.
    EXPECT_EQ(file.readInteger(), 0);
    file.skipLine(); // stops at once, before the Ctrl-Z
    // This read starts at the Ctrl-Z, so its text is empty, but it also drops "abc" and the line
    // feed. That is why the next read gives "next".
    EXPECT_EQ(readLine(file), "");
    EXPECT_EQ(readLine(file), "next");
    EXPECT_EQ(raisedCode(file), 0);
}

// A line feed ends a line, CRs are dropped wherever they stand, and a Ctrl-Z ends the text while
// the bytes after it are skipped through the line feed. That skipping stops before another Ctrl-Z:
// "ab^Zcd^Zef" gives "ab", then an empty text from the second Ctrl-Z, and only then the next line.
TEST_F(TextFileTest, ReadsLinesByTheLineRules) {
    struct Case {
        const char *name;
        // A std::string with an explicit length can carry the NUL case; a plain literal would be
        // cut at its first zero byte.
        std::string content;
        std::vector<std::string> lines; // then empty texts for ever
    };
    // clang-format off
    const Case cases[] = {
        {"line feeds",            "a\nb\n",                       {"a", "b"}},
        {"CR LF",                 "a\r\nb\r\n",                   {"a", "b"}},
        {"lone CRs are dropped",  "a\rb\rc\nd",                   {"abc", "d"}},
        {"CR CR LF",              "a\r\r\nb",                     {"a", "b"}},
        {"CR at the very end",    "a\r",                          {"a"}},
        {"Ctrl-Z ends the line",  "ab\x1a" "cd\nef\n",            {"ab", "ef"}},
        {"two Ctrl-Zs",           "ab\x1a" "cd\x1a" "ef\nnext",   {"ab", "", "next"}},
        {"blanks and tabs stay",  "\t x \n",                      {"\t x "}},
        {"NUL and high bytes",    std::string("a\0b\x80\xff\n", 6), {std::string("a\0b\x80\xff", 5)}},
        {"no last line end",      "one\nlast",                    {"one", "last"}},
        {"empty lines",           "\n\nx\n",                      {"", "", "x"}},
        {"empty file",            "",                             {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files.write("lines.txt", c.content);
        file.open("lines.txt");
        for (const std::string &line : c.lines) {
            // The end check must not report the end while an empty or unterminated line is still
            // to come.
            EXPECT_FALSE(file.atEnd());
            EXPECT_EQ(readLine(file), line);
        }
        EXPECT_TRUE(file.atEnd());
        // Reading past the end is no error: it gives empty texts however often it is repeated and
        // leaves no code.
        EXPECT_EQ(readLine(file), "");
        EXPECT_EQ(readLine(file), "");
        EXPECT_EQ(raisedCode(file), 0);
    }
}

TEST_F(TextFileTest, CountsTheLinesAndBytesItHasRead) {
    struct Read {
        std::string text;
        std::uint64_t line, position, cut; // after the read
    };
    struct Case {
        const char *name;
        std::string content;
        std::vector<Read> reads; // the last one at the end of the file
    };
    const std::string crossing(70000, 'y');
    // clang-format off
    const Case cases[] = {
        {"line feeds",          "a\nb\n",          {{"a", 2, 2, 0}, {"b", 3, 4, 0}, {"", 3, 4, 0}}},
        {"CR LF, no last end",  "a\r\nb",          {{"a", 2, 3, 0}, {"b", 2, 4, 0}, {"", 2, 4, 0}}},
        {"lone CR",             "a\rb\nc\n",       {{"ab", 2, 4, 0}, {"c", 3, 6, 0}, {"", 3, 6, 0}}},
        {"empty lines",         "\n\n",            {{"", 2, 1, 0}, {"", 3, 2, 0}, {"", 3, 2, 0}}},
        {"Ctrl-Z cuts a line",  "ab\x1a" "cd\nef\n", {{"ab", 2, 6, 1}, {"ef", 3, 9, 1}, {"", 3, 9, 1}}},
        {"two Ctrl-Zs",         "ab\x1a" "cd\x1a" "ef\nz",
                                {{"ab", 1, 5, 1}, {"", 2, 9, 2}, {"z", 2, 10, 2}, {"", 2, 10, 2}}},
        {"across the buffer",   crossing + "\nq\n",
                                {{crossing, 2, 70001, 0}, {"q", 3, 70003, 0}, {"", 3, 70003, 0}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files.write("count.txt", c.content);
        file.open("count.txt");
        EXPECT_EQ(file.lineNumber(), 1u);
        EXPECT_EQ(file.position(), 0u);
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            SCOPED_TRACE("read " + std::to_string(i + 1));
            // Compared inside EXPECT_TRUE so that a mismatch does not print texts of 70000 bytes.
            EXPECT_TRUE(readLine(file) == c.reads[i].text);
            EXPECT_EQ(file.lineNumber(), c.reads[i].line);
            EXPECT_EQ(file.position(), c.reads[i].position);
            EXPECT_EQ(file.linesCutByCtrlZ(), c.reads[i].cut);
        }
    }
}

// Peeking gives only lines that need no change beyond losing their line end. It stops before a
// line with a lone CR or a Ctrl-Z, before an unterminated line, and before a line whose line feed
// is the last byte held, which is why "a\nb\n" yields only "a".
TEST_F(TextFileTest, PeeksAtTheLinesThatLieWholeInTheBuffer) {
    struct Case {
        const char *name;
        std::string content;
        std::vector<std::string> peeked;
    };
    // clang-format off
    const Case cases[] = {
        {"line feeds and CR LFs", "a\nb\r\n\nc\nd", {"a", "b", "", "c"}},
        {"up to a lone CR",       "a\nb\rc\nd\n",   {"a"}},
        {"up to a Ctrl-Z",        "a\nb\x1a" "c\nd\n", {"a"}},
        {"not the file's last line feed", "a\nb\n", {"a"}},
        {"CR LF at the end",      "a\r\nb\r\n",     {"a"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files.write("peek.txt", c.content);
        file.open("peek.txt");
        // The end check has to load the first bytes, since peeking looks only at what the buffer
        // already holds.
        ASSERT_FALSE(file.atEnd());
        // Eight places are more than any case yields, so it is the content that stops the peeking
        // and not the limit.
        std::string_view lines[8];
        const std::size_t peeked = file.peekLines(lines, 8);
        EXPECT_EQ(std::vector<std::string>(lines, lines + peeked), c.peeked);
        // Peeking takes nothing.
        EXPECT_EQ(file.position(), 0u);
        // Each content begins with the line "a", so reading it now shows that the peek left the
        // file where it was.
        EXPECT_EQ(readLine(file), "a");
    }
}

// Taking what was peeked reads on as reading each line would, wherever the
// lines and the buffer's edges fall.
TEST_F(TextFileTest, TakingPeekedLinesReadsOnAsReadingThem) {
    std::string content;
    for (int i = 0; i < 30000; ++i)
        content += "line " + std::to_string(i) +
                   (i % 5 == 0     ? "\r\n"
                    : i % 97 == 0  ? "\rx\n"
                    : i % 131 == 0 ? "\x1az\n"
                                   : "\n");
    files.write("lines.txt", content);
    // Each line as reading them one by one gives it, and where the reads stand after it.
    struct Read {
        std::string text;
        std::uint64_t line, position, cuts;
    };
    // The first pass, one line at a time, is the yardstick for the second pass, which mixes
    // peeking, taking and single reads.
    std::vector<Read> reads;
    file.open("lines.txt");
    while (!file.atEnd()) {
        std::string text = readLine(file);
        reads.push_back({text, file.lineNumber(), file.position(), file.linesCutByCtrlZ()});
    }
    file.open("lines.txt");
    std::string scratch;
    // Index in reads of the next line not yet taken; it must advance in step with the file.
    std::size_t at = 0;
    std::size_t peekedInAll = 0;
    for (std::size_t round = 0; !file.atEnd(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string_view lines[40];
        // Asks for 1 to 40 lines, changing each round and never more than the array holds.
        const std::size_t peeked = file.peekLines(lines, 1 + round % 40);
        // Keeps the index into reads within bounds in the loop below.
        ASSERT_LE(at + peeked, reads.size());
        for (std::size_t i = 0; i < peeked; ++i)
            ASSERT_EQ(lines[i], reads[at + i].text);
        // Some of them taken, then one more read the usual way.
        const std::size_t taken = peeked - std::min(peeked, round % 3);
        file.takePeekedLines(taken);
        at += taken;
        peekedInAll += taken;
        // With nothing taken, at may still be 0 and at - 1 would lie outside reads.
        if (taken > 0) {
            ASSERT_EQ(file.lineNumber(), reads[at - 1].line);
            ASSERT_EQ(file.position(), reads[at - 1].position);
            ASSERT_EQ(file.linesCutByCtrlZ(), reads[at - 1].cuts);
        }
        // At the end, at equals reads.size(), and the comparison below would index past the last
        // entry.
        if (file.atEnd())
            break;
        // One ordinary read per round gets past the lines peeking refuses, so the loop moves on
        // even when nothing was peeked.
        ASSERT_EQ(file.nextLine(scratch), reads[at].text);
        ASSERT_EQ(file.position(), reads[at].position);
        ++at;
    }
    EXPECT_EQ(at, reads.size());
    // Without this floor the test would also pass if peeking gave nothing and nextLine did all the
    // work. Only lines really taken are counted, in spite of the name.
    EXPECT_GT(peekedInAll, 20000u);
}

TEST_F(TextFileTest, CountsTheLinesBeforeTheCountAndStartsAgainOnOpen) {
    files.write("count.txt", "\n \r\n\t7 rest\nnext\n");
    file.open("count.txt");
    EXPECT_EQ(file.readInteger(), 7);
    EXPECT_EQ(file.lineNumber(), 3u);
    EXPECT_EQ(file.position(), 6u);
    file.skipLine();
    EXPECT_EQ(file.lineNumber(), 4u);
    EXPECT_EQ(readLine(file), "next");
    EXPECT_EQ(file.lineNumber(), 5u);

    // Opening the same name again goes back to the start and resets both counters.
    file.open("count.txt");
    EXPECT_EQ(file.lineNumber(), 1u);
    EXPECT_EQ(file.position(), 0u);
}

// The mark covers bytes taken since the open. CRs and Ctrl-Zs are below 128 and do not set it.
TEST_F(TextFileTest, TellsWhetherItHasTakenAByteAbove127) {
    struct Case {
        const char *name;
        std::string content;
        bool high;
    };
    // 100000 bytes push what follows well past the first 64 KiB, so the high byte there arrives
    // with a later fill.
    const std::string plain(100000, 'a');
    const Case cases[] = {
        {"plain text", "1\nquestion\r\n\x1a\n", false},
        {"in the first bytes", "\xc2\xee\xef\xf0\xee\xf1\n", true},
        {"in the last byte", plain + "\x98", true},
        {"in the second fill", plain + "\n\xff\n" + plain, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files.write("high.txt", c.content);
        file.open("high.txt");
        // False even when the first byte is high, as nothing has been taken yet; after a case that
        // set the mark, this also shows that open() clears it.
        EXPECT_FALSE(file.hasTakenHighBytes());
        while (!file.atEnd())
            readLine(file);
        EXPECT_EQ(file.hasTakenHighBytes(), c.high);
    }
}

TEST_F(TextFileTest, ReadsLinesIntoOneTextAsTheyGrowAndShrink) {
    // The flow reads every line into the same text: a line no longer than the
    // text is copied over it in place, a longer one replaces it, and a line
    // that takes the long way (the first of the file, one with a CR, one
    // crossing the buffer, the last without a line feed) is read into it.
    const std::string crossing(70000, 'y');
    const std::vector<std::string> lines = {
        "long line",         // the long way: the first read fills the buffer
        "ab",                // shorter: in place
        "",                  // empty: in place
        "x",                 // longer than the empty text
        "longer line again", // longer
        "same length line!", // as long: in place
        "cr in it",          // the long way, read as "cr\r in it"
        "fast",              // shorter, in place after the long way
        crossing,            // the long way across the buffer's refill
        "after it",          // in place, over a text of 70000 bytes
        "end",               // the long way: no line feed after it
    };
    files.write("reuse.txt", "long line\nab\n\nx\nlonger line again\nsame length line!\n"
                             "cr\r in it\nfast\n" +
                                 crossing + "\nafter it\nend");
    file.open("reuse.txt");
    std::string text;
    for (const std::string &expected : lines) {
        file.readLine(text);
        // Prints at most 20 bytes and the sizes, so a failure on the 70000-byte line stays
        // readable.
        EXPECT_TRUE(text == expected) << "\"" << text.substr(0, 20) << "\" of " << text.size()
                                      << " bytes instead of " << expected.size();
    }
    EXPECT_TRUE(file.atEnd());
    // The text still holds "end", so a read at the end of the file has to empty it and not just
    // leave it alone.
    file.readLine(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(raisedCode(file), 0);
}

TEST_F(TextFileTest, SkipLineStopsBeforeCtrlZ) {
    files.write("skip.txt", "abc\x1a"
                            "def\nX\nY");
    file.open("skip.txt");
    // Passes "abc" and stops before the Ctrl-Z, so the next read gives an empty text and takes
    // "def" with its line feed.
    file.skipLine();
    EXPECT_EQ(readLine(file), "");
    EXPECT_EQ(readLine(file), "X");
    file.skipLine();
    // The skip before this one took the unterminated "Y"; this one runs at the end of the file and
    // must do nothing.
    file.skipLine();
    EXPECT_TRUE(file.atEnd());
}

TEST_F(TextFileTest, LinesCrossingTheBufferKeepEveryByte) {
    // Line ends, CRs and Ctrl-Zs at every offset around the buffer's edges,
    // and lines of several megabytes.
    std::string content;
    std::vector<std::string> expected;
    for (int i = 0; i < 40000; ++i) {
        const std::string text = "line " + std::to_string(i);
        // A CR before every third line feed shifts the later lines, so the line ends meet the
        // buffer's edges at varying offsets.
        content += text + (i % 3 == 0 ? "\r\n" : "\n");
        expected.push_back(text);
    }
    std::string longLine;
    for (int i = 0; i < 3'000'000; ++i)
        longLine += static_cast<char>('a' + i % 26);
    // The lone CR after a million bytes is dropped, so the two halves must join into longLine
    // again.
    content += longLine.substr(0, 1'000'000) + "\r" + longLine.substr(1'000'000) + "\r\n";
    expected.push_back(longLine);
    // The Ctrl-Z ends this line and "rest" is dropped with it, so longLine is expected once more.
    content += longLine + "\x1a"
                          "rest\n";
    expected.push_back(longLine);
    content += "tail";
    expected.push_back("tail");

    files.write("big.txt", content);
    file.open("big.txt");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string text = readLine(file);
        if (text != expected[i]) {
            ADD_FAILURE() << "line " << i << " differs: size " << text.size() << " instead of "
                          << expected[i].size();
            // Once one line differs the later ones are likely out of step, and thousands of
            // failures would bury the first.
            break;
        }
    }
    EXPECT_TRUE(file.atEnd());
}

TEST_F(TextFileTest, LineViewOutlivesTheEndCheck) {
    // A line whose line feed is the last byte the buffer holds must not be a
    // view into the buffer: the end check after it refills the buffer. So with
    // either line end.
    for (const std::string end : {"\n", "\r\n"}) {
        // The lengths carry the second line feed across offset 65535, the last byte of the first
        // 64 KiB. With "\n" ends, 6 bytes come first and length 65529 hits it; with "\r\n" ends, 7
        // bytes and a CR come before it and length 65527 does.
        for (std::size_t length = 65510; length < 65540; ++length) {
            SCOPED_TRACE("second line of " + std::to_string(length) + " bytes, " +
                         std::to_string(end.size()) + "-byte ends");
            const std::vector<std::string> lines = {"first", std::string(length, 'x'), "third",
                                                    "end"};
            files.write("view.txt", lines[0] + end + lines[1] + end + lines[2] + end + lines[3]);
            file.open("view.txt");
            // Declared outside the loop because a returned view may point into it; it must outlive
            // the view and stay untouched while the view is in use.
            std::string scratch;
            for (const std::string &expected : lines) {
                const std::string_view line = file.nextLine(scratch);
                // Called for its effect on the buffer and not for its answer: the view from the
                // line above must still be good after a refill.
                file.atEnd();
                EXPECT_TRUE(line == expected) << "line of " << line.size() << " bytes";
            }
            EXPECT_TRUE(file.atEnd());
            EXPECT_EQ(raisedCode(file), 0);
        }
    }
}

TEST_F(TextFileTest, LineOfSeveralBuffersKeepsEveryByteWhereverItStarts) {
    // Where a line starts moves its copies against the pages of the buffer,
    // which changes where the buffer takes the line's next bytes.
    std::string longLine;
    // A period of 23 letters does not divide a page of 4096 bytes (the remainder is 2), so bytes
    // copied from one page too far would show as wrong letters.
    for (int i = 0; i < 200'000; ++i)
        longLine += static_cast<char>('a' + i % 23);
    // The first line has start - 1 bytes and a line feed, so the long line begins at offset start:
    // 1, 33, 65 and so on to 4065, which tries 128 places within a page.
    for (std::size_t start = 1; start < 4096; start += 32) {
        SCOPED_TRACE("line starting at byte " + std::to_string(start));
        files.write("start.txt", std::string(start - 1, 'x') + "\n" + longLine + "\nafter\n");
        file.open("start.txt");
        EXPECT_EQ(readLine(file).size(), start - 1);
        EXPECT_TRUE(readLine(file) == longLine);
        EXPECT_EQ(readLine(file), "after");
        EXPECT_TRUE(file.atEnd());
        EXPECT_EQ(raisedCode(file), 0);
    }
}

TEST_F(TextFileTest, OpenFailuresLeaveTheirCode) {
    files.write("plain.txt", "1\n");
    files.makeFolder("folder");
    // A plain blocking open of a FIFO for reading waits for a writer, and there is none here, so
    // the open must refuse it without waiting.
    files.makeFifo("fifo");
    files.makeSymlink("dangling", "nowhere");
    files.makeSymlink("loop1", "loop2");
    files.makeSymlink("loop2", "loop1");
    // The entry is made by bind() below and not by ScratchFiles, so its name has to be handed over
    // separately.
    files.track("socket");
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "socket");
    // Binding alone creates the socket's entry in the current folder; nobody needs to listen on
    // it.
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

    struct Case {
        // Holds names with a NUL inside. The 11-byte "plain.txt\0x" must fail with 3; cut at the
        // NUL it would open plain.txt, which exists.
        std::string name;
        int code;
        const char *message;
    };
    // clang-format off
    const Case cases[] = {
        {"missing",            2,   "File not found"},
        {"nofolder/x.txt",     3,   "Invalid filename"},
        {"plain.txt/x",        3,   "Invalid filename"},
        {"folder",             5,   "File access denied"},
        {"fifo",               5,   "File access denied"},
        {"socket",             5,   "File access denied"},
        {"dangling",           2,   "File not found"},
        {"loop1",              40,  "I/O error 40"},
        {"",                   6,   "I/O error 6"},
        {std::string("plain.txt\0x", 11), 3, "Invalid filename"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE("name: " + c.name);
        file.open(c.name);
        EXPECT_FALSE(file.isOpen());
        // The name is kept even when the open fails, which is what lets a later read try it again.
        EXPECT_EQ(file.name(), c.name);
        // Caught here and not through raisedCode(), which would lose the message.
        try {
            file.check();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError &error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.message(), c.message);
        }
        EXPECT_EQ(raisedCode(file), 0) << "check() clears the code";
    }
    ::close(server);
}

TEST_F(TextFileTest, ReadWhileClosedOpensAgainOr104) {
    file.open("later.txt");
    EXPECT_EQ(raisedCode(file), 2);
    // A read on a closed file first tries to open the remembered name. It is still missing, and
    // the read then reports 104 and not the 2 that open() gave.
    EXPECT_EQ(readLine(file), "");
    EXPECT_EQ(raisedCode(file), 104);
    EXPECT_EQ(file.readInteger(), 0);
    EXPECT_EQ(raisedCode(file), 104);

    files.write("later.txt", "first\nsecond\n");
    // The same TextFile, with no new call to open(), finds the file now that it exists and reads
    // from its start.
    EXPECT_EQ(readLine(file), "first");
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(raisedCode(file), 0);
}

TEST_F(TextFileTest, EmptyNameFailsWithoutTouchingStandardInput) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Keeps the real standard input so it can be put back after the pipe has stood in for it.
    const int savedInput = ::dup(0);
    ::dup2(pipeEnds[0], 0);
    ASSERT_EQ(::write(pipeEnds[1], "data", 4), 4);

    // The file was never opened, so its name is empty. The read must fail with 6 and not fall back
    // to descriptor 0, where "data" is waiting.
    EXPECT_EQ(readLine(file), "");
    EXPECT_EQ(raisedCode(file), 6);
    EXPECT_EQ(file.readInteger(), 0);
    EXPECT_EQ(raisedCode(file), 6);
    // The end check fails with 6 as well but answers true, so a loop that reads until the end
    // stops.
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(raisedCode(file), 6);

    ::fcntl(0, F_SETFL, O_NONBLOCK);
    // Zero-filled, so the four bytes read are followed by a NUL for the string comparison.
    char left[8] = {};
    // All four bytes must still be in the pipe. Its write end is open, so only the non-blocking
    // mode set above keeps this read from hanging if they were taken.
    EXPECT_EQ(::read(0, left, sizeof left), 4);
    EXPECT_STREQ(left, "data");
    ::dup2(savedInput, 0);
    ::close(savedInput);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST_F(TextFileTest, FirstPendingCodeWinsUntilChecked) {
    files.write("bad.txt", "ten\nnext\n");
    file.open("bad.txt");
    file.readInteger();
    file.skipLine(); // runs in spite of the pending code
    // Looking at the pending code does not clear it, so the check after this still raises 106.
    EXPECT_EQ(file.pendingCode(), 106);
    EXPECT_EQ(raisedCode(file), 106);
    EXPECT_EQ(readLine(file), "next");
}

TEST_F(TextFileTest, ExclusiveLockOfAnotherHolderGives32) {
    files.write("locked.txt", "1\n");
    // flock() locks belong to the open file description, so this second open conflicts with
    // TextFile's own just as another process would.
    const int other = ::open("locked.txt", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    file.open("locked.txt");
    // The lock held above is released only after this, so the open must report the conflict at
    // once and not wait for it.
    EXPECT_EQ(raisedCode(file), 32);
    ::flock(other, LOCK_UN);

    // While we read, others may read but not lock it exclusively.
    file.open("locked.txt");
    EXPECT_EQ(raisedCode(file), 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    // Another shared lock is granted while an exclusive one is refused, so the open file holds a
    // shared lock.
    EXPECT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
    ::flock(other, LOCK_UN);
    // Opening another file lets go of the first one.
    file.open("missing.txt");
    // The exclusive lock succeeds although missing.txt could not be opened: the earlier file is
    // let go even when the new open fails.
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

TEST_F(TextFileTest, NoDescriptorLeftGives4) {
    files.write("one.txt", "1\n");
    // The limit is lowered in a child process, so the test program keeps its own descriptors.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{3, 3}; // standard input, output and error only
        ::setrlimit(RLIMIT_NOFILE, &limit);
        // Lowering the limit does not close what is already open, so inherited descriptors are
        // closed by hand.
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
        TextFile inChild;
        // The code goes back as the exit status, which has room for 0 to 255. _exit() skips
        // destructors and exit handlers, so the child does not run the parent's cleanup a second
        // time.
        inChild.open("one.txt");
        ::_exit(inChild.pendingCode());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended by exiting and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
}

} // namespace
