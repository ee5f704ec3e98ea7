/*
 * Holds the CP1251 decoder and encoder to the C library's iconv, one character at a time over the
 * 8-bit and 16-bit ranges. Where iconv refuses, decoding must give U+FFFD, encoding a question
 * mark, and cp1251Byte a negative number. Whole strings and characters beyond 16 bits are checked
 * separately.
 */
#include "platform/core/CodePage.h"

#include <QString>
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>

namespace {

// One conversion through the C library's iconv; nothing when it refuses.
std::optional<std::string> convert(const char *from, const char *to, const std::string &input) {
    iconv_t converter = ::iconv_open(to, from);
    if (converter ==
        reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): iconv's own
        return std::nullopt;
    // iconv takes a pointer to non-const input and moves it along, so it works on a copy.
    std::string in = input;
    char out[16];
    char *inPtr = in.data();
    char *outPtr = out;
    std::size_t inLeft = in.size();
    std::size_t outLeft = sizeof out;
    const std::size_t done = ::iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(converter);
    // Input left over counts as a refusal too, so a result stands for the whole character.
    if (done == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    return std::string(out, static_cast<std::size_t>(outPtr - out));
}

// Low byte first, as UTF-16LE has it: U+0410 becomes 10 04.
std::string utf16le(char16_t c) {
    return std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
}

TEST(CodePageTest, DecodesEveryByteAsIconvDoes) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE("byte " + std::to_string(byte));
        const std::string input(1, static_cast<char>(byte));
        const auto reference = convert("CP1251", "UTF-16LE", input);
        const QString decoded = decodeCp1251(input);
        ASSERT_EQ(decoded.size(), 1);
        if (reference) {
            EXPECT_EQ(utf16le(decoded.at(0).unicode()), *reference);
        } else {
            // The one byte without a character.
            EXPECT_EQ(byte, 0x98);
            EXPECT_EQ(decoded.at(0).unicode(), 0xFFFD);
        }
    }
}

TEST(CodePageTest, EncodesEveryCharacterAsIconvDoes) {
    for (int c = 0; c < 0x10000; ++c) {
        // Surrogates are halves of a pair and not characters, so there is nothing to compare.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const auto reference = convert("UTF-16LE", "CP1251", utf16le(static_cast<char16_t>(c)));
        const std::string encoded = encodeCp1251(QString(QChar(static_cast<char16_t>(c))));
        ASSERT_EQ(encoded, reference.value_or("?")) << "character " << c;
        const int byte = cp1251Byte(static_cast<char32_t>(c));
        ASSERT_EQ(byte < 0 ? std::nullopt : std::optional(std::string(1, static_cast<char>(byte))),
                  reference)
            << "character " << c;
    }
}

TEST(CodePageTest, KeepsTextWholeBothWays) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        if (byte != 0x98)
            all += static_cast<char>(byte);
    EXPECT_EQ(encodeCp1251(decodeCp1251(all)), all);
    EXPECT_EQ(decodeCp1251("\xc2\xd1\xc5!"), QString::fromUtf8("ВСЕ!"));
    EXPECT_EQ(decodeCp1251(""), QString());
}

TEST(CodePageTest, CharacterBeyondSixteenBitsHasNoByte) {
    EXPECT_EQ(cp1251Byte(U'\U0001F600'), -1);
    EXPECT_EQ(cp1251Byte(U'\U00010000' + 0x0410), -1); // not 'А' cut to 16 bits
}

TEST(CodePageTest, CharacterBeyondSixteenBitsIsOneQuestionMark) {
    // The emoji is two QChars, a surrogate pair, but must give one question mark and not two.
    EXPECT_EQ(encodeCp1251(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                             "b")),
              "a?b");
    // A lone high surrogate must not swallow the character after it.
    EXPECT_EQ(encodeCp1251(QString(QChar(char16_t(0xD800))) + "1"), "?1");
}

} // namespace
