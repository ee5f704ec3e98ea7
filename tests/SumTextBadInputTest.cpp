// Texts no one types by hand: huge digit runs, huge exponents, every single
// byte, and a megabyte in each box. Each gives the right sum or error at once.
#include "NumberText.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string outcome(const std::string &text1, const std::string &text2) {
    try {
        return SumText(text1, text2);
    } catch (const Exception &error) {
        return error.className();
    }
}

const std::string megabyte(1 << 20, '0');

TEST(SumTextBadInput, HundredThousandDigits) {
    const std::string zeros(99999, '0');
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"1" + zeros, "EOverflow"},        {"1" + zeros + "x", "EOverflow"},
        {zeros + "5", "    5.00"},         {"0." + zeros + "1", "    0.00"},
        {"-0." + zeros + "1", "   -0.00"}, {"1e" + zeros + "1", "   10.00"},
        {"1e-" + zeros + "2", "    0.01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + "... of " + std::to_string(c.text.size()));
        EXPECT_EQ(outcome(c.text, "-0"), c.expected);
    }
}

TEST(SumTextBadInput, FiftyDigitExponents) {
    const std::string nines(50, '9');
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"1e" + nines, "    +Inf"},
        {"-1e+" + nines, "    -Inf"},
        {"0e" + nines, "    +Inf"},
        {"1e-" + nines, "    0.00"},
        {"1e" + std::string(49, '0') + "5", "100000.00"},
        {"1e" + nines + "x", "EConvertError"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(outcome(c.text, "0"), c.expected);
    }
    EXPECT_EQ(outcome("1e" + nines, "-1e" + nines), "EInvalidOp");
}

TEST(SumTextBadInput, EverySingleByte) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        SCOPED_TRACE("byte " + std::to_string(byte));
        std::string expected = "EConvertError";
        if (byte >= '0' && byte <= '9')
            expected = std::string("    ") + text + ".00";
        else if (byte == '.')
            expected = "    0.00";
        EXPECT_EQ(outcome(text, "0"), expected);
        EXPECT_EQ(outcome("0", text), expected);
    }
}

TEST(SumTextBadInput, AMegabyteInEachBox) {
    EXPECT_EQ(outcome(megabyte + "7", megabyte + "3"), "   10.00");
    EXPECT_EQ(outcome("1" + megabyte, "1" + megabyte), "EOverflow");
    EXPECT_EQ(outcome(std::string(1 << 20, ' ') + "5", "0." + megabyte + "1"), "    5.00");
    EXPECT_EQ(outcome("1e" + megabyte + "1", "1e-" + megabyte + "1"), "   10.10");

    const std::string letters(1 << 20, 'x');
    try {
        SumText(letters, letters);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.message(), "'" + letters + "' is not a valid floating point value");
    }
}

} // namespace
