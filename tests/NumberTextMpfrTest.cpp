// The adder's arithmetic against MPFR at 64-bit precision with the extended
// exponent range: the power-of-ten tables, and the rounding of reading,
// scaling, storing, adding and digit generation on random inputs.
#include "adder/NumberText.h"
#include "adder/PowersOfTen.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int randomCases = 20000;

// An MPFR number of the extended format's 64-bit precision.
class Extended {
  public:
    Extended() { mpfr_init2(value_, 64); }
    ~Extended() { mpfr_clear(value_); }
    Extended(const Extended &) = delete;
    Extended &operator=(const Extended &) = delete;

    mpfr_ptr get() { return value_; }
    long double toLongDouble() const { return mpfr_get_ld(value_, MPFR_RNDN); }
    // Rounded once to a double, subnormals included.
    double toDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

  private:
    mpfr_t value_;
};

void setPowerOfTen(Extended &x, unsigned long k) { mpfr_ui_pow_ui(x.get(), 10, k, MPFR_RNDN); }

// The extended format's exponent range, subnormals included, in MPFR's terms
// (values m * 2^e with 1/2 <= m < 1), for the lifetime of each test.
class MpfrModel : public testing::Test {
  protected:
    void SetUp() override {
        savedMin_ = mpfr_get_emin();
        savedMax_ = mpfr_get_emax();
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
    void TearDown() override {
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }

    std::mt19937_64 random_{20261222};

  private:
    mpfr_exp_t savedMin_ = 0;
    mpfr_exp_t savedMax_ = 0;
};

TEST_F(MpfrModel, EveryTableEntryIsTheNearestExtendedValue) {
    Extended power;
    for (unsigned long k = 0; k < 32; ++k) {
        SCOPED_TRACE("10^" + std::to_string(k));
        setPowerOfTen(power, k);
        EXPECT_EQ(unitsTable[k], power.toLongDouble());
    }
    for (unsigned long k = 1; k <= 15; ++k) {
        SCOPED_TRACE("10^" + std::to_string(32 * k));
        setPowerOfTen(power, 32 * k);
        EXPECT_EQ(step32Table[k - 1], power.toLongDouble());
    }
    for (unsigned long k = 1; k <= 9; ++k) {
        SCOPED_TRACE("10^" + std::to_string(512 * k));
        setPowerOfTen(power, 512 * k);
        EXPECT_EQ(step512Table[k - 1], power.toLongDouble());
    }
}

// A random text that ReadNumber reads whole, and the parts it is made of.
struct NumberText {
    std::string text;
    bool negative = false;
    std::string digits; // the integer and fraction digits together
    long exponentTotal = 0;
};

NumberText randomNumberText(std::mt19937_64 &random) {
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto digitRun = [&](int maxLength) {
        std::string run(static_cast<std::size_t>(below(maxLength + 1)), '0');
        for (char &c : run)
            c = static_cast<char>('0' + below(10));
        return run;
    };
    for (;;) {
        NumberText number;
        const int sign = below(3);
        number.negative = sign == 1;
        number.text = sign == 0 ? "" : sign == 1 ? "-" : "+";
        number.digits = digitRun(below(4) == 0 ? 60 : 22);
        number.text += number.digits;
        long fractionDigits = 0;
        if (below(2) == 0) {
            const std::string fraction = digitRun(30);
            number.text += "." + fraction;
            number.digits += fraction;
            fractionDigits = static_cast<long>(fraction.size());
        }
        long exponent = 0;
        if (below(4) != 0) {
            // Over the whole range, and crowded at the edges of the double and
            // extended ranges.
            const int kind = below(3);
            const long sign = below(2) ? 1 : -1;
            exponent = kind == 0   ? below(10400) - 5200
                       : kind == 1 ? sign * (280 + below(60))
                                   : sign * (4900 + below(60));
            number.text += below(2) ? "e" : "E";
            number.text += exponent < 0 ? "-" : below(2) ? "+" : "";
            number.text += std::to_string(std::labs(exponent));
        }
        number.exponentTotal = exponent - fractionDigits;
        if (number.text.find_first_of("0123456789.eE") != std::string::npos)
            return number;
    }
}

// What ScaleByPowerOfTen gives, computed by MPFR step by step into x; false
// on an overflow.
bool modelScale(Extended &x, long e) {
    mpfr_ptr v = x.get();
    if (e >= 5120) {
        mpfr_set_inf(v, 1);
        return true;
    }
    if (e <= -5120) {
        mpfr_set_zero(v, 1);
        return true;
    }
    const auto n = static_cast<unsigned long>(std::labs(e));
    Extended power;
    auto apply = [&](unsigned long k) {
        setPowerOfTen(power, k);
        const int ternary =
            e > 0 ? mpfr_mul(v, v, power.get(), MPFR_RNDN) : mpfr_div(v, v, power.get(), MPFR_RNDN);
        mpfr_subnormalize(v, ternary, MPFR_RNDN);
    };
    if (e != 0) {
        apply(n % 32);
        if ((n / 32) % 16 != 0)
            apply(32 * ((n / 32) % 16));
        if (n / 512 != 0)
            apply(512 * (n / 512));
    }
    return !mpfr_inf_p(v);
}

// What ReadNumber gives for a number text, computed by MPFR step by step;
// false on an overflow.
bool modelRead(const NumberText &number, Extended &result) {
    mpfr_ptr a = result.get();
    mpfr_set_ui(a, 0, MPFR_RNDN);
    for (char c : number.digits) {
        mpfr_mul_ui(a, a, 10, MPFR_RNDN);
        mpfr_add_ui(a, a, static_cast<unsigned long>(c - '0'), MPFR_RNDN);
    }
    if (mpfr_inf_p(a) || !modelScale(result, number.exponentTotal))
        return false;
    if (number.negative)
        mpfr_neg(a, a, MPFR_RNDN);
    return true;
}

std::string describe(long double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

TEST_F(MpfrModel, ReadNumberRoundsEveryStepToExtended) {
    Extended model;
    for (int i = 0; i < randomCases; ++i) {
        const NumberText number = randomNumberText(random_);
        SCOPED_TRACE("text \"" + number.text + "\"");
        if (!modelRead(number, model)) {
            EXPECT_THROW(ReadNumber(number.text), EOverflow);
            continue;
        }
        const NumberReading reading = ReadNumber(number.text);
        const long double expected = model.toLongDouble();
        EXPECT_EQ(reading.errorPosition, 0);
        EXPECT_EQ(describe(reading.value), describe(expected));
    }
}

// Any 64-bit significand, any binary exponent, any decimal exponent.
TEST_F(MpfrModel, ScaleByPowerOfTenRoundsEveryStepToExtended) {
    std::uniform_int_distribution<int> binaryExponent(-16400, 16380);
    std::uniform_int_distribution<long> decimalExponent(-5200, 5200);
    Extended model;
    for (int i = 0; i < randomCases; ++i) {
        const std::uint64_t significand = random_() | (std::uint64_t{1} << 63);
        const long double v =
            std::ldexp(static_cast<long double>(significand), binaryExponent(random_) - 63);
        const long e = decimalExponent(random_);
        SCOPED_TRACE("v " + describe(v) + ", e " + std::to_string(e));
        mpfr_set_ld(model.get(), v, MPFR_RNDN);
        if (!modelScale(model, e)) {
            EXPECT_THROW(ScaleByPowerOfTen(v, static_cast<std::int32_t>(e)), EOverflow);
            continue;
        }
        EXPECT_EQ(describe(ScaleByPowerOfTen(v, static_cast<std::int32_t>(e))),
                  describe(model.toLongDouble()));
    }
}

// The double the model stores for a number text, or the error's class.
std::string modelStored(const NumberText &number, Extended &scratch, double &stored) {
    if (!modelRead(number, scratch))
        return "EOverflow";
    stored = scratch.toDouble();
    if (std::isinf(stored) && !mpfr_inf_p(scratch.get()))
        return "EOverflow";
    return "";
}

TEST_F(MpfrModel, SumTextStoresAddsAndStoresAgainAsTheModel) {
    Extended scratch;
    for (int i = 0; i < randomCases; ++i) {
        const NumberText first = randomNumberText(random_);
        const NumberText second = randomNumberText(random_);
        SCOPED_TRACE("texts \"" + first.text + "\", \"" + second.text + "\"");
        double a = 0;
        double b = 0;
        std::string expected = modelStored(first, scratch, a);
        if (expected.empty())
            expected = modelStored(second, scratch, b);
        if (expected.empty()) {
            mpfr_set_d(scratch.get(), a, MPFR_RNDN);
            Extended addend;
            mpfr_set_d(addend.get(), b, MPFR_RNDN);
            mpfr_add(scratch.get(), scratch.get(), addend.get(), MPFR_RNDN);
            const double sum = scratch.toDouble();
            if (mpfr_nan_p(scratch.get()))
                expected = "EInvalidOp";
            else if (std::isinf(sum) && !mpfr_inf_p(scratch.get()))
                expected = "EOverflow";
            else
                expected = FormatNumber(sum, 8, 2);
        }
        try {
            EXPECT_EQ(SumText(first.text, second.text), expected);
        } catch (const Exception &error) {
            EXPECT_EQ(error.className(), expected);
        }
    }
}

// DecimalDigits' lead and first n digits, from MPFR and integer arithmetic:
// m * 10^17 rounded to 64 bits, then to an integer, then half up at digit n.
std::string modelDigits(long double m, int n) {
    Extended scaled;
    mpfr_set_ld(scaled.get(), m, MPFR_RNDN);
    mpfr_mul_ui(scaled.get(), scaled.get(), 100000000000000000UL, MPFR_RNDN);
    mpfr_rint(scaled.get(), scaled.get(), MPFR_RNDN);
    const std::uint64_t q = mpfr_get_uj(scaled.get(), MPFR_RNDN);
    std::uint64_t unit = 1;
    for (int i = n; i < 18; ++i)
        unit *= 10;
    std::uint64_t kept = q / unit;
    if (n < 18 && (q / (unit / 10)) % 10 >= 5)
        ++kept;
    std::string text = std::to_string(kept);
    return std::string(static_cast<std::size_t>(n + 1) - text.size(), '0') + text;
}

TEST_F(MpfrModel, DecimalDigitsRoundsAsTheModel) {
    std::uniform_real_distribution<long double> magnitude(0.0L, 16.0L);
    for (int i = 0; i < randomCases; ++i) {
        // Doubles as SumText gives them, and values with all 64 bits in use.
        const long double m =
            i % 2 ? static_cast<long double>(static_cast<double>(magnitude(random_)))
                  : magnitude(random_);
        const int n = 1 + static_cast<int>(random_() % 18);
        SCOPED_TRACE("m " + describe(m) + ", n " + std::to_string(n));
        EXPECT_EQ(DecimalDigits(m, n).substr(0, static_cast<std::size_t>(n) + 1),
                  modelDigits(m, n));
    }
}

// FormatNumber(x, 8, 2) below the exponent form, from MPFR and the digits'
// model: normalised step by step as ScaleByPowerOfTen scales, then the digits
// of modelDigits.
std::string modelTwoDecimals(long double x) {
    Extended m;
    mpfr_set_ld(m.get(), std::fabs(x), MPFR_RNDN);
    long k = 0;
    while (mpfr_cmp_ui(m.get(), 10) >= 0) {
        const long b = mpfr_get_exp(m.get()) - 1;
        const long t = b * 19728 / 65536;
        if (t == 0)
            break;
        modelScale(m, -t);
        k += t;
    }
    const int n = static_cast<int>(k) + 3;
    // From the 19th digit on, zeros.
    std::string digits = modelDigits(m.toLongDouble(), std::min(n, 18));
    digits.append(static_cast<std::size_t>(std::max(n - 18, 0)), '0');
    if (digits[0] == '0')
        digits.erase(0, 1);
    std::string text = std::signbit(x) ? "-" : "";
    text += digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
    return std::string(text.size() < 8 ? 8 - text.size() : 0, ' ') + text;
}

// An extended value with its significand's last bit moved by steps.
long double ulpsAway(long double x, int steps) {
    for (; steps > 0; --steps)
        x = std::nextafter(x, std::numeric_limits<long double>::infinity());
    for (; steps < 0; ++steps)
        x = std::nextafter(x, -std::numeric_limits<long double>::infinity());
    return x;
}

TEST_F(MpfrModel, FormatNumberWithTwoDecimalsRoundsAsTheModel) {
    std::vector<long double> values = {0.0L,  -0.0L,   0x1p-16445L, 0x1p49L,
                                       1e15L, 0x1p-9L, 0x1p-8L,     0x1p120L - 0x1p67L};
    // Halfway at the hundredths in binary, odd multiples of 1/8, and the
    // extended values and doubles nearest to the decimal halves n + 0.005.
    for (int i = 1; i < 2000; i += 2)
        values.push_back(i / 8.0L);
    for (const long double whole : {0.0L, 1.0L, 2.0L, 99999.0L, 4503599627370.0L, 1e14L}) {
        for (int h = 0; h < 100; ++h) {
            Extended half;
            mpfr_set_ld(half.get(), whole, MPFR_RNDN);
            mpfr_add_d(half.get(), half.get(), (h + 0.5) / 100, MPFR_RNDN);
            values.push_back(half.toLongDouble());
            values.push_back(static_cast<long double>(half.toDouble()));
        }
    }
    // Around each halfway value, both sides of the integer path's margin.
    const std::size_t halves = values.size();
    for (std::size_t i = 0; i < halves; ++i)
        for (const int steps : {-4096, -1024, -64, -8, -2, -1, 1, 2, 8, 64, 1024, 4096})
            values.push_back(ulpsAway(values[i], steps));
    // Any significand, doubles as SumText gives them too, from 2^-80 to 2^120.
    std::uniform_int_distribution<int> binaryExponent(-80, 119);
    for (int i = 0; i < randomCases; ++i) {
        const std::uint64_t significand = random_() | (std::uint64_t{1} << 63);
        const long double v =
            std::ldexp(static_cast<long double>(significand), binaryExponent(random_) - 63);
        values.push_back(i % 2 ? v : static_cast<long double>(static_cast<double>(v)));
    }
    for (const long double v : values) {
        for (const long double x : {v, -v}) {
            if (!(std::fabs(x) < 0x1p120L))
                continue;
            SCOPED_TRACE("x " + describe(x));
            EXPECT_EQ(FormatNumber(x, 8, 2), modelTwoDecimals(x));
        }
    }
}

} // namespace
