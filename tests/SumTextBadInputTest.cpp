// Texts no one types by hand: huge digit runs, huge exponents, every single
// byte, and a megabyte in each box. Each gives the right sum or error at once.
#include "adder/NumberText.h"

#include "SumOutcome.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 1,048,576 zeros, used below as leading zeros, as trailing digits and inside exponents.
const std::string megabyte(1 << 20, '0');

TEST(SumTextBadInput, HundredThousandDigitsAndFiftyDigitExponents) {
    // One digit short of 100,000, so "1" + zeros is a number of 100,000 digits, far beyond any
    // floating point range, while zeros + "5" is just 5.
    const std::string zeros(99999, '0');
    const std::string nines(50, '9');
    // Sums are padded on the left to eight characters; a longer one, such as "100000.00" with
    // nine, is given whole. Two opposite infinities have no sum, hence EInvalidOp in the last row.
    const struct {
        std::string text1;
        std::string text2;
        std::string expected;
    } cases[] = {
        // Against "-0" a sum of negative zero keeps its sign.
        {"1" + zeros, "-0", "EOverflow"},
        {"1" + zeros + "x", "-0", "EOverflow"},
        {zeros + "5", "-0", "    5.00"},
        {"0." + zeros + "1", "-0", "    0.00"},
        {"-0." + zeros + "1", "-0", "   -0.00"},
        {"1e" + zeros + "1", "-0", "   10.00"},
        {"1e-" + zeros + "2", "-0", "    0.01"},
        {"1e" + nines, "0", "    +Inf"},
        {"-1e+" + nines, "0", "    -Inf"},
        {"0e" + nines, "0", "    +Inf"},
        {"1e-" + nines, "0", "    0.00"},
        {"1e" + std::string(49, '0') + "5", "0", "100000.00"},
        {"1e" + nines + "x", "0", "EConvertError"},
        {"1e" + nines, "-1e" + nines, "EInvalidOp"},
    };
    for (const auto &c : cases) {
        // The texts run to 100,000 characters and more, so the trace shows the first 12 and the
        // length.
        SCOPED_TRACE(c.text1.substr(0, 12) + "... of " + std::to_string(c.text1.size()) + ", " +
                     c.text2);
        EXPECT_EQ(sumOutcome(c.text1, c.text2, ErrorShown::ClassName), c.expected);
    }
}

TEST(SumTextBadInput, EverySingleByte) {
    for (int byte = 0; byte < 256; ++byte) {
        // Built from a count and a character, so byte 0 gives a text of length one and not an
        // empty text.
        const std::string text(1, static_cast<char>(byte));
        SCOPED_TRACE("byte " + std::to_string(byte));
        // The error is the rule and eleven bytes are the exceptions: "7" gives "    7.00", and a
        // lone "." counts as zero. A lone space, "+" or "-" is an error too.
        std::string expected = "EConvertError";
        if (byte >= '0' && byte <= '9')
            expected = std::string("    ") + text + ".00";
        else if (byte == '.')
            expected = "    0.00";
        EXPECT_EQ(sumOutcome(text, "0", ErrorShown::ClassName), expected);
        EXPECT_EQ(sumOutcome("0", text, ErrorShown::ClassName), expected);
    }
}

TEST(SumTextBadInput, AMegabyteInEachBox) {
    EXPECT_EQ(sumOutcome(megabyte + "7", megabyte + "3", ErrorShown::ClassName), "   10.00");
    EXPECT_EQ(sumOutcome("1" + megabyte, "1" + megabyte, ErrorShown::ClassName), "EOverflow");
    // Leading blanks are skipped, and the second number is too small to show in two decimals.
    EXPECT_EQ(
        sumOutcome(std::string(1 << 20, ' ') + "5", "0." + megabyte + "1", ErrorShown::ClassName),
        "    5.00");
    // Leading zeros in an exponent do not count: 1e1 + 1e-1 is 10 + 0.1, shown as 10.10.
    EXPECT_EQ(sumOutcome("1e" + megabyte + "1", "1e-" + megabyte + "1", ErrorShown::ClassName),
              "   10.10");

    const std::string letters(1 << 20, 'x');
    try {
        // An exception of another class is not caught here and fails the test by leaving it.
        SumText(letters, letters);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &error) {
        // The message must quote the whole megabyte, uncut.
        EXPECT_EQ(error.message(), "'" + letters + "' is not a valid floating point value");
    }
}

} // namespace
