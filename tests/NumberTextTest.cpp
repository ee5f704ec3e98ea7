/*
 * Pins down the adder with fixed tables of inputs and exact expected results: reading a text,
 * scaling it by a power of ten, storing it as a double, adding in extended precision, and
 * producing digits and padded text. The sum table runs the whole path at once, and the other tests
 * take one step each, so a failure there points to the step at fault. The same sum table is run a
 * second time by a fixture that first sets unusual rounding, precision, traps and flags. That
 * fixture records the floating-point state after its setup and compares it again after the calls,
 * whether they returned or threw.
 */
#include "adder/NumberText.h"

#include "HostileFloatEnvironment.h"
#include "SumOutcome.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <fpu_control.h>
#include <limits>
#include <stdexcept>
#include <xmmintrin.h>

namespace {

constexpr long double infinity = std::numeric_limits<long double>::infinity();

// The text is quoted exactly as given, with its blanks, tabs and NUL bytes, so an expectation
// built here also checks that the message does not trim or cut what was typed.
std::string notANumber(const std::string &text) {
    return "EConvertError: '" + text + "' is not a valid floating point value";
}

// One row of the sum table. The inputs are C strings and end at the first NUL, which is why a text
// containing a NUL byte has its own test. The result is a std::string because some rows build it
// with notANumber.
struct SumCase {
    const char *text1;
    const char *text2;
    std::string expected;
};

// Must be defined above sumCases: both are initialised at run time in order of definition, and the
// table copies these strings. Overflow can arise at three points: 1e5000 exceeds the extended
// range while scaling, 1e400 fits there but not in a double, and 1e308 + 1e308 fails only when the
// sum is stored. The first text is stored before the second is read, so 1e400 with x reports the
// overflow.
const std::string overflow = "EOverflow: Floating point overflow";
// Comes from adding infinities of opposite sign. An exponent of 5120 or more reads as infinity
// without an error, so 1e6000 alone prints +Inf and only the sum with -1e6000 fails.
const std::string invalidOp = "EInvalidOp: Invalid floating point operation";

// clang-format off
const SumCase sumCases[] = {
    // text1                            text2       expected
    {"2",                               "3",        "    5.00"},
    {"1.5",                             "2.25",     "    3.75"},
    {"",                                "",         "    0.00"},
    {"-1",                              "0.5",      "   -0.50"},
    {"+7",                              "-2.5",     "    4.50"},
    {"0.1",                             "0.2",      "    0.30"},
    {"1.005",                           "0",        "    1.00"},
    {"0.995",                           "0",        "    1.00"},
    {"0.015",                           "0",        "    0.02"},
    {"0.005",                           "0",        "    0.01"},
    {"2.675",                           "0",        "    2.67"},
    {"0.125",                           "0",        "    0.13"},
    {"-0.125",                          "0",        "   -0.13"},
    {"9.999",                           "0",        "   10.00"},
    {"-9.999",                          "0",        "  -10.00"},
    {"123.456",                         "0",        "  123.46"},
    {"99999.995",                       "0",        "99999.99"},
    {"12345678.9",                      "0",        "12345678.90"},
    {"-0.001",                          "0",        "   -0.00"},
    {"-0",                              "-0",       "   -0.00"},
    {"-0",                              "0",        "    0.00"},
    {" -5",                             "0",        "   -5.00"},
    {".",                               "0",        "    0.00"},
    {"e5",                              "0",        "    0.00"},
    {"-.e1",                            "-0",       "   -0.00"},
    {".5",                              "0",        "    0.50"},
    {"5.",                              "0",        "    5.00"},
    {"1e3",                             "0",        " 1000.00"},
    {"1E-2",                            "0",        "    0.01"},
    {"1e20",                            "0",        "100000000000000000000.00"},
    {"123456789012345678901234567890",  "0",        "123456789012345677900000000000.00"},
    {"1e35",                            "0",        "99999999999999996900000000000000000.00"},
    {"1e36",                            "0",        "1000000000000000042000000000000000000.00"},
    {"1.5e36",                          "0",        " 1.5E+0036"},
    {"-1e40",                           "0",        "-1.0E+0040"},
    {"1e300",                           "0",        " 1.0E+0300"},
    {"1.19e38",                         "0",        " 1.2E+0038"},
    {"9.96e40",                         "0",        " 1.0E+0041"},
    {"1e-400",                          "0",        "    0.00"},
    {"-1e-400",                         "0",        "    0.00"},
    {"-1e-400",                         "-0",       "   -0.00"},
    {"1e6000",                          "0",        "    +Inf"},
    {"-1e6000",                         "1",        "    -Inf"},
    {"1e6000",                          "1e6000",   "    +Inf"},
    {"0e5120",                          "0",        "    +Inf"},
    {"0e5119",                          "0",        "    0.00"},
    {"1e4294967297",                    "0",        "    +Inf"},
    {"1e-4294967297",                   "0",        "    0.00"},
    {"1e400",                           "0",        overflow},
    {"1e308",                           "1e308",    overflow},
    {"1e5000",                          "0",        overflow},
    {"1e6000",                          "-1e6000",  invalidOp},
    // A text that is not a number is an error, as typed; the first text first.
    {"abc",                             "",         notANumber("abc")},
    {"1,5",                             "0",        notANumber("1,5")},
    {"-1,5",                            "0",        notANumber("-1,5")},
    {"12.5x",                           "0",        notANumber("12.5x")},
    {"-12.34abc",                       "0",        notANumber("-12.34abc")},
    {"-5 ",                             "0",        notANumber("-5 ")},
    {"1 000",                           "0",        notANumber("1 000")},
    {"\t5",                             "0",        notANumber("\t5")},
    {"1e",                              "0",        notANumber("1e")},
    {"$10",                             "0",        notANumber("$10")},
    {"   ",                             "0",        notANumber("   ")},
    {"-",                               "0",        notANumber("-")},
    {"1",                               "2x",       notANumber("2x")},
    {"x",                               "y",        notANumber("x")},
    {"x",                               "1e400",    notANumber("x")},
    {"1e400",                           "x",        overflow},
    {"1e5000x",                         "0",        notANumber("1e5000x")},
    {"\xcf\xff",                        "0",        notANumber("\xcf\xff")},
};
// clang-format on

TEST(SumText, GivesTheShownTextOrTheError) {
    // The hundredths are rounded half up on the decimal digits of m * 10^17, not on the typed
    // text. The double for 0.995 lies slightly below it, but its product, about
    // 99499999999999999.56, becomes the integer 99500000000000000, so the result is 1.00. For
    // 1.005 the product is about 100499999999999989, whose next digit is 4, so the result stays
    // 1.00.
    for (const SumCase &c : sumCases) {
        SCOPED_TRACE(std::string("text1 \"") + c.text1 + "\", text2 \"" + c.text2 + "\"");
        // Errors come back as text in the same form as the table's strings, so sums and failures
        // share one comparison.
        EXPECT_EQ(sumOutcome(c.text1, c.text2, ErrorShown::ClassAndMessage), c.expected);
    }
}

// Digits are accumulated as they are read, so 10^5000 passes the extended maximum of about
// 1.19e4932 before the x is reached. In 1e5000x the power is applied only after the whole text has
// been read, so there the misfit is reported instead.
TEST(SumText, OverflowWhileAccumulatingComesBeforeTheMisfit) {
    const std::string digits = "1" + std::string(5000, '0');
    EXPECT_EQ(sumOutcome(digits + "x", "0", ErrorShown::ClassAndMessage), overflow);
    EXPECT_EQ(sumOutcome("0", digits, ErrorShown::ClassAndMessage), overflow);
}

TEST(SumText, ReadsNulBytesAsMisfits) {
    // The explicit length keeps the NUL. Built from the literal alone, the string would end after
    // the 5 and read as a valid number.
    const std::string text("5\0", 2);
    EXPECT_EQ(sumOutcome(text, "0", ErrorShown::ClassAndMessage), notANumber(text));
}

// The sum is rounded to extended first: 1 + 2^-53 + 2^-105 becomes 1 + 2^-53,
// whose tie then goes to the even double 1.
TEST(AddAsExtended, RoundsTheSumTwice) {
    // A single rounding straight to double would give 1 + 2^-52 here, because the exact sum lies
    // just above the halfway point.
    EXPECT_EQ(addAsExtended(1.0, 0x1.0000000000001p-53), 1.0);
    // The addend is 2^-53 + 2^-54, which extended precision holds exactly, so the sum is still
    // above the halfway point when it is stored and goes up.
    EXPECT_EQ(addAsExtended(1.0, 0x1.8p-53), 1.0 + 0x1p-52);
    // 2e308 is finite in extended precision; the overflow appears only on storing it as a double.
    EXPECT_THROW(addAsExtended(1e308, 1e308), EOverflow);
    EXPECT_THROW(addAsExtended(HUGE_VAL, -HUGE_VAL), EInvalidOp);
    EXPECT_EQ(addAsExtended(HUGE_VAL, HUGE_VAL), HUGE_VAL);
}

TEST(StoreAsDouble, RoundsKeepsSignsAndInfinitiesAndRejectsOverflow) {
    EXPECT_EQ(storeAsDouble(0.1L), 0.1);
    // Negative zero compares equal to zero, so the sign needs its own check beside the comparison
    // of the value.
    EXPECT_TRUE(std::signbit(storeAsDouble(-1e-4000L)));
    EXPECT_EQ(storeAsDouble(-1e-4000L), 0.0);
    // 1.5 times the smallest subnormal is a tie between one and two units, and the even choice is
    // two units, 2^-1073.
    EXPECT_EQ(storeAsDouble(0x1p-1074L * 1.5L), 0x1p-1073);
    EXPECT_EQ(storeAsDouble(-infinity), -HUGE_VAL);
    // These two lines bracket the overflow limit. The first value is just under half a unit above
    // the largest double and rounds down to it; the second is exactly half a unit above, and the
    // tie to even would go to 2^1024, which no double holds.
    EXPECT_EQ(storeAsDouble(0x1.fffffffffffff7fp1023L), 0x1.fffffffffffffp1023);
    EXPECT_THROW(storeAsDouble(0x1.fffffffffffff8p1023L), EOverflow);
}

// The position counts characters from 1 and names the first one that does not fit, or one past the
// end when the text stops too early; 0 means the text was read whole. After a misfit the value is
// what had been accumulated, before sign and scaling: 12.5x gives 125 at position 5, and -3x gives
// 3 at position 3.
struct ReadCase {
    const char *text;
    long double value;
    std::int32_t position;
};

TEST(ReadNumber, GivesTheValueAndTheErrorPosition) {
    // clang-format off
    const ReadCase cases[] = {
        // text               value      position
        {"",                  0,         1},
        {"   ",               0,         4},
        {"-",                 0,         2},
        {" +",                0,         3},
        {"5",                 5,         0},
        {".e",                0,         3},
        {"1e5x",              1,         4},
        {"12.5x",             125,       5},
        {"-3x",               3,         3},
        {"-1,5",              1,         3},
        {"1.5e+x",            15,        6},
        {"1e",                1,         3},
        {"1e-",               1,         4},
        {"\t5",               0,         1},
        {"-12.34abc",         1234,      7},
        {" -5",               -5,        0},
        {"2.5e-1",            0.25L,     0},
        {"0.1",               0.1L,      0},
        {"1e-1",              0.1L,      0},
        {"-.e1",              0,         0},
        {"1e-4950",           1e-4950L,  0},
        {"1e2147483647",      infinity,  0},
        {"1e99999999999999",  infinity,  0},
        {"1e-2147483648",     0,         0},
        {"0.5e-99999999999",  0,         0},
    };
    // clang-format on
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        const NumberReading reading = ReadNumber(c.text);
        // This comparison cannot tell -0 from 0, so the row for -.e1 checks only the magnitude;
        // the next test looks at the sign.
        EXPECT_EQ(reading.value, c.value);
        EXPECT_EQ(reading.errorPosition, c.position);
    }
}

TEST(ReadNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(ReadNumber("-0").value));
    // The exponent is below the cutoff of -5120, so scaling returns plain zero, and the minus must
    // be applied after scaling to survive.
    EXPECT_TRUE(std::signbit(ReadNumber("-1e-6000").value));
    EXPECT_FALSE(std::signbit(ReadNumber("0").value));
}

TEST(ReadNumber, OverflowsBeyondTheExtendedRange) {
    // The largest extended value is about 1.19e4932, so 1e4932 is the last power of ten that fits.
    EXPECT_THROW(ReadNumber("1e4933"), EOverflow);
    EXPECT_TRUE(std::isfinite(ReadNumber("1e4932").value));
    // The misfit ends the reading before the power is applied, so no overflow is thrown although
    // 1e5000 alone would cause one.
    EXPECT_EQ(ReadNumber("1e5000x").errorPosition, 7);
}

// From 5120 up and from -5120 down the exponent alone decides: even 0 becomes infinity, and -3
// becomes positive infinity, since the reader applies the sign afterwards. Inside those limits the
// value is really scaled. The smallest subnormal is 2^-16445, about 3.6e-4951, so 1e-4950 is about
// 2.74 of them and rounds to 3, while 1e-4951 is about 0.27 and rounds to 0.
TEST(ScaleByPowerOfTen, SaturatesAndOverflows) {
    // clang-format off
    const struct {
        long double v;
        std::int32_t e;
        long double expected;
    } cases[] = {
        // v        e                                          expected
        {2.5L,      0,                                         2.5L},
        {1,         27,                                        1e27L},
        {3,         -1,                                        0.3L},
        {0,         5120,                                      infinity},
        {-3,        5120,                                      infinity},
        {0,         5119,                                      0},
        {5,         -5120,                                     0},
        {1,         std::numeric_limits<std::int32_t>::max(),  infinity},
        {1,         std::numeric_limits<std::int32_t>::min(),  0},
        {infinity,  -300,                                      infinity},
        {1,         -4950,                                     0x3p-16445L},
        {1,         -4951,                                     0},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE("v " + std::to_string(c.v) + ", e " + std::to_string(c.e));
        EXPECT_EQ(ScaleByPowerOfTen(c.v, c.e), c.expected);
    }
    EXPECT_THROW(ScaleByPowerOfTen(1, 4933), EOverflow);
    // The exponent is one short of the cutoff, so a result too large is an error here and not
    // infinity.
    EXPECT_THROW(ScaleByPowerOfTen(0.2L, 5119), EOverflow);
}

TEST(DecimalDigits, RoundsHalfUpAtDigitN) {
    // clang-format off
    const struct {
        long double m;
        int n;
        const char *expected;
    } cases[] = {
        // m        n    expected
        {1.5L,      2,   "0150000000000000000"},
        {1.5L,      20,  "015000000000000000000"},
        {0,         1,   "0000000000000000000"},
        {0.125L,    2,   "0012500000000000000"},
        {0.125L,    3,   "0013500000000000000"},
        {9.5L,      1,   "1050000000000000000"},
        {9.96875L,  2,   "1006875000000000000"},
        {15.5L,     1,   "1650000000000000000"},
        {12.345L,   17,  "1234500000000000000"},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE("m " + std::to_string(c.m) + ", n " + std::to_string(c.n));
        EXPECT_EQ(DecimalDigits(c.m, c.n), c.expected);
    }
}

// The accepted values are 0 <= m < 16 with n at least 1. NaN needs its own line because it
// compares false with both bounds, so a check that only looks for m < 0 or m >= 16 would let it
// through.
TEST(DecimalDigits, RejectsValuesOutsideItsDomain) {
    EXPECT_THROW(DecimalDigits(16, 2), std::invalid_argument);
    EXPECT_THROW(DecimalDigits(-1, 2), std::invalid_argument);
    EXPECT_THROW(DecimalDigits(std::nanl(""), 2), std::invalid_argument);
    EXPECT_THROW(DecimalDigits(1, 0), std::invalid_argument);
}

// The width w is a minimum, filled with blanks on the left. From 2^120 on, the exponent form takes
// over, and in these rows its decimals follow from the width and not from p: w - 9 of them, but at
// least 1 and at most 17. Width 12 gives 3 decimals, width 8 still gives 1 and overruns, and width
// 30 stops at 17 and is padded.
TEST(FormatNumber, PadsNeverCutsAndSwitchesToTheExponentForm) {
    // clang-format off
    const struct {
        long double x;
        int w;
        int p;
        const char *expected;
    } cases[] = {
        // x                                       w    p   expected
        {1.5L,                                     8,   2,  "    1.50"},
        {-0.0L,                                    8,   2,  "   -0.00"},
        {-0.004L,                                  8,   2,  "   -0.00"},
        {1.5L,                                     0,   2,  "1.50"},
        {1.5L,                                     8,   0,  "       2"},
        {123.456L,                                 8,   0,  "     123"},
        {5,                                        12,  2,  "        5.00"},
        {12345678.9L,                              8,   2,  "12345678.90"},
        {0x1p120L - 0x1p67L,                       8,   2,  "1329227995784915725000000000000000000.00"},
        {0x1p120L,                                 8,   2,  " 1.3E+0036"},
        {1.5e36L,                                  12,  2,  " 1.500E+0036"},
        {-1.5e36L,                                 20,  2,  "-1.50000000000E+0036"},
        {-1.5e36L,                                 30,  2,  "    -1.50000000000000000E+0036"},
        {1.19e38L,                                 8,   2,  " 1.2E+0038"},
        {std::numeric_limits<long double>::max(),  8,   2,  " 1.2E+4932"},
        {infinity,                                 8,   2,  "    +Inf"},
        {-infinity,                                8,   2,  "    -Inf"},
        {-infinity,                                1,   2,  "-Inf"},
        {std::nanl(""),                            8,   2,  "     Nan"},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("expected \"") + c.expected + "\"");
        EXPECT_EQ(FormatNumber(c.x, c.w, c.p), c.expected);
    }
    EXPECT_THROW(FormatNumber(1, 8, -1), std::invalid_argument);
}

// The caller's environment: upward rounding, double precision on the x87
// unit, traps on overflow and invalid operations, and either a raised inexact
// flag or no flag at all: the adder restores the two differently.
class HostileEnvironment : public testing::TestWithParam<CallerFlags> {
  protected:
    // The caller's state is saved before anything is changed, and the snapshots are taken last, so
    // that they include the traps enabled here.
    void SetUp() override {
        std::fegetenv(&saved_);
        setHostileFloatEnvironment(FE_UPWARD, GetParam());
        // With these traps on, an overflow or invalid operation that runs under the caller's
        // settings raises SIGFPE and ends the test program instead of throwing EOverflow or
        // EInvalidOp.
        feenableexcept(FE_OVERFLOW | FE_INVALID);
        _FPU_GETCW(controlWord_);
        statusFlags_ = x87StatusFlags();
        sse_ = _mm_getcsr();
        raised_ = GetParam() == CallerFlags::InexactRaised ? FE_INEXACT : 0;
        // Flags raised before stay raised with the inexact one; with none, none.
        if (raised_ != 0)
            ASSERT_NE(statusFlags_ & FE_INEXACT, 0);
        else
            ASSERT_EQ(statusFlags_, 0);
    }
    // Also runs when an assertion in SetUp fails, so the hostile settings do not reach later
    // tests.
    void TearDown() override { std::fesetenv(&saved_); }

    // The x87 and SSE units have separate control and status registers, so both are compared. The
    // flags must match exactly: a flag left behind by the adder fails, and so does a caller's flag
    // that it cleared. Call this directly after the step under test, because floating-point work
    // in between could raise flags of its own.
    void expectUnchanged() {
        fpu_control_t word;
        _FPU_GETCW(word);
        EXPECT_EQ(word, controlWord_);
        EXPECT_EQ(std::fegetround(), FE_UPWARD);
        EXPECT_EQ(fegetexcept(), FE_OVERFLOW | FE_INVALID);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), raised_);
        // Including the denormal-operand flag, which <cfenv> does not name.
        EXPECT_EQ(x87StatusFlags(), statusFlags_);
        EXPECT_EQ(_mm_getcsr(), sse_);
    }

  private:
    // The state from before SetUp, used only for restoring; the fields below describe the hostile
    // state that calls must preserve.
    std::fenv_t saved_;
    fpu_control_t controlWord_ = 0;
    unsigned short statusFlags_ = 0;
    unsigned int sse_ = 0;
    // The exact set of standard exception flags expected after a call: inexact alone, or none.
    int raised_ = 0;
};

INSTANTIATE_TEST_SUITE_P(CallerFlags, HostileEnvironment,
                         testing::Values(CallerFlags::InexactRaised, CallerFlags::NoneRaised),
                         [](const testing::TestParamInfo<CallerFlags> &info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so a new parameter value needs its own branch here.
                             return info.param == CallerFlags::InexactRaised ? "InexactRaised"
                                                                             : "NoneRaised";
                         });

TEST_P(HostileEnvironment, SumTextUsesItsOwnAndRestoresTheCallers) {
    for (const SumCase &c : sumCases) {
        SCOPED_TRACE(std::string("text1 \"") + c.text1 + "\", text2 \"" + c.text2 + "\"");
        // The expected texts are the same as under default settings, so a result that depends on
        // the caller's rounding or precision shows up as a difference here.
        EXPECT_EQ(sumOutcome(c.text1, c.text2, ErrorShown::ClassAndMessage), c.expected);
        expectUnchanged();
    }
}

TEST_P(HostileEnvironment, EachStepRestoresTheCallers) {
    // 0.1L uses all 64 bits of the significand, so a quotient rounded to the caller's 53 bits
    // would not equal it.
    EXPECT_EQ(ReadNumber("0.1").value, 0.1L);
    expectUnchanged();
    // The result is subnormal in extended precision. Comparing its value here would itself raise
    // the x87 denormal-operand flag that expectUnchanged checks, so only the position is examined.
    const NumberReading subnormal = ReadNumber("4e-4942");
    expectUnchanged();
    EXPECT_EQ(subnormal.errorPosition, 0);
    EXPECT_EQ(FormatNumber(0x1p-16440L, 8, 2), "    0.00");
    expectUnchanged();
    // Leaving by an exception must restore the state just as a normal return does.
    EXPECT_THROW(ScaleByPowerOfTen(1, 4933), EOverflow);
    expectUnchanged();
    EXPECT_EQ(DecimalDigits(0.125L, 3), "0013500000000000000");
    expectUnchanged();
    EXPECT_THROW(DecimalDigits(16, 1), std::invalid_argument);
    expectUnchanged();
    // Covers the exponent form, while the subnormal above went through the fixed form.
    EXPECT_EQ(FormatNumber(1.19e38L, 8, 2), " 1.2E+0038");
    expectUnchanged();
    EXPECT_THROW(storeAsDouble(1e400L), EOverflow);
    expectUnchanged();
    EXPECT_THROW(addAsExtended(HUGE_VAL, -HUGE_VAL), EInvalidOp);
    expectUnchanged();
}

} // namespace
