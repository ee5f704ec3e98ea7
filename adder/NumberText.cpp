#include "adder/NumberText.h"

#include "adder/FloatEnvironmentScope.h"
#include "adder/PowersOfTen.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// Beyond these exponents every value scales to infinity or to zero.
constexpr std::int32_t scaleLimit = 5120;
// The exponent form starts where the normalised exponent exceeds this.
constexpr std::int32_t largestFixedExponent = 35;
constexpr std::uint64_t tenTo18 = 1000000000000000000ULL;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t clampTo32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The 1-based position of the character at index.
std::int32_t positionOf(std::size_t index) {
    constexpr auto largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return index >= largest ? std::numeric_limits<std::int32_t>::max()
                            : static_cast<std::int32_t>(index + 1);
}

long double scale(long double v, std::int32_t e) {
    if (e == 0)
        return v;
    if (e >= scaleLimit)
        return std::numeric_limits<long double>::infinity();
    if (e <= -scaleLimit)
        return 0.0L;
    const std::int32_t n = e < 0 ? -e : e;
    const std::int32_t step32 = (n / 32) % 16;
    const std::int32_t step512 = n / 512;
    if (e > 0) {
        v *= unitsTable[n % 32];
        if (step32 != 0)
            v *= step32Table[step32 - 1];
        if (step512 != 0)
            v *= step512Table[step512 - 1];
    } else {
        v /= unitsTable[n % 32];
        if (step32 != 0)
            v /= step32Table[step32 - 1];
        if (step512 != 0)
            v /= step512Table[step512 - 1];
    }
    return v;
}

// A := A * 10 + d for each digit, each step rounded to 64 bits. Below 10^18
// every A is an integer that needs no rounding, so the first 18 digits are
// summed as integers, which gives the same value sooner.
class DigitAccumulator {
  public:
    void add(int digit) {
        if (exactDigits_ < 18) {
            exact_ = exact_ * 10 + digit;
            ++exactDigits_;
            return;
        }
        if (exactDigits_ == 18) {
            rounded_ = static_cast<long double>(exact_);
            ++exactDigits_;
        }
        rounded_ = rounded_ * 10.0L + digit;
    }

    long double value() const {
        return exactDigits_ <= 18 ? static_cast<long double>(exact_) : rounded_;
    }

  private:
    std::int64_t exact_ = 0;
    int exactDigits_ = 0;
    long double rounded_ = 0.0L;
};

// ReadNumber without the last overflow test: on success the caller tests the
// status flags, which then also cover its own next step.
NumberReading readNumber(const std::string &text) {
    const std::size_t length = text.size();
    if (length == 0)
        return {0.0L, 1};
    std::size_t i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == length)
        return {0.0L, positionOf(length)};

    DigitAccumulator accumulated;
    while (i < length && isDigit(text[i]))
        accumulated.add(text[i++] - '0');
    std::size_t fractionDigits = 0;
    if (i < length && text[i] == '.') {
        ++i;
        while (i < length && isDigit(text[i])) {
            accumulated.add(text[i++] - '0');
            ++fractionDigits;
        }
    }
    // A misfit gives the digits read before it; an overflow while reading
    // them comes first.
    auto misfitAt = [&accumulated](std::size_t index) {
        const long double value = settled(accumulated.value());
        FloatEnvironmentScope::throwOnError();
        return NumberReading{value, positionOf(index)};
    };

    // The exponent's magnitude saturates at 2^31, so that its digits can go on
    // without end; any total beyond +-5120 scales to infinity or zero anyway.
    constexpr std::int64_t exponentCap = std::int64_t{1} << 31;
    std::int64_t exponent = 0;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < length && (text[i] == '-' || text[i] == '+')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        if (i == length || !isDigit(text[i]))
            return misfitAt(i);
        while (i < length && isDigit(text[i]))
            exponent = std::min(exponent * 10 + (text[i++] - '0'), exponentCap);
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i < length)
        return misfitAt(i);

    const auto fraction =
        static_cast<std::int64_t>(std::min<std::size_t>(fractionDigits, exponentCap));
    const long double value = scale(accumulated.value(), clampTo32(clampTo32(exponent) - fraction));
    return {negative ? -value : value, 0};
}

// The lead and the 18 digits of DecimalDigits; the digits after the 18th are zeros.
struct Digits {
    char lead;
    char digits[18];

    // Digit i, counting from 1.
    char at(std::int64_t i) const { return i <= 18 ? digits[i - 1] : '0'; }
};

// x rounded to an integer in the rounding in force (to nearest, ties to even).
std::int64_t roundToInteger(long double x) {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(x) : "st");
    return result;
}

// "00" to "99", so that the digits go two at a time.
constexpr char kDigitPairs[] = "0001020304050607080910111213141516171819"
                               "2021222324252627282930313233343536373839"
                               "4041424344454647484950515253545556575859"
                               "6061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

void writeNineDigits(std::uint32_t value, char *out) {
    for (int i = 7; i >= 1; i -= 2) {
        std::memcpy(out + i, kDigitPairs + 2 * (value % 100), 2);
        value /= 100;
    }
    out[0] = static_cast<char>('0' + value);
}

Digits decimalDigits(long double m, std::int64_t n) {
    auto q = static_cast<std::uint64_t>(roundToInteger(m * unitsTable[17]));
    Digits result;
    result.lead = '0';
    if (q >= tenTo18) {
        result.lead = '1';
        q -= tenTo18;
    }
    // Two halves of nine digits, each in 32-bit arithmetic.
    writeNineDigits(static_cast<std::uint32_t>(q / 1000000000), result.digits);
    writeNineDigits(static_cast<std::uint32_t>(q % 1000000000), result.digits + 9);
    if (n < 18 && result.digits[n] >= '5') {
        std::int64_t i = n - 1;
        while (i >= 0 && result.digits[i] == '9')
            result.digits[i--] = '0';
        if (i >= 0)
            ++result.digits[i];
        else
            result.lead = '1';
    }
    return result;
}

// The significand and the exponent of a finite extended m >= 0:
// m = significand * 2^exponent.
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
};

BinaryParts binaryParts(long double m) {
    BinaryParts parts;
    std::uint16_t signAndExponent;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&m);
    std::memcpy(&parts.significand, bytes, sizeof parts.significand);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    // A subnormal's exponent field is 0 and its scale that of field 1.
    const int field = signAndExponent & 0x7FFF;
    parts.exponent = (field == 0 ? 1 : field) - 16383 - 63;
    return parts;
}

// The binary exponent b of a normal extended m (2^b <= m < 2^(b+1)).
int binaryExponent(long double m) { return binaryParts(m).exponent + 63; }

// Floor of b * log10(2), by the fixed-point factor 19728 / 65536.
std::int32_t decimalExponentOf(int b) {
    const int product = b * 19728;
    return product >= 0 ? product / 65536 : -((-product + 65535) / 65536);
}

// text right-aligned in a field of width characters, never cut.
std::string padded(const char *text, std::size_t length, int width) {
    const auto size = std::max<std::size_t>(length, static_cast<std::size_t>(std::max(width, 0)));
    std::string out(size, ' ');
    std::copy(text, text + length, out.end() - static_cast<std::ptrdiff_t>(length));
    return out;
}

std::string exponentForm(bool negative, long double m, std::int32_t k, int w) {
    const auto nd = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{w} - 8, 2, 18));
    // A normalised m of 10 or more has one digit in the lead already.
    const Digits d = decimalDigits(m, m >= 10 ? nd - 1 : nd);
    char significant[18];
    if (d.lead == '1') {
        significant[0] = '1';
        std::copy(d.digits, d.digits + nd - 1, significant + 1);
        ++k;
    } else {
        std::copy(d.digits, d.digits + nd, significant);
    }
    char text[32];
    std::size_t length = 0;
    text[length++] = negative ? '-' : ' ';
    text[length++] = significant[0];
    text[length++] = '.';
    for (int i = 1; i < nd; ++i)
        text[length++] = significant[i];
    text[length++] = 'E';
    text[length++] = k < 0 ? '-' : '+';
    // An extended value's decimal exponent has at most four digits.
    const std::int32_t magnitude = k < 0 ? -k : k;
    for (std::int32_t unit = 1000; unit >= 1; unit /= 10)
        text[length++] = static_cast<char>('0' + magnitude / unit % 10);
    return padded(text, length, w);
}

// The hundredths that formatNumber shows for an m >= 0 with two decimals, in
// integer arithmetic, or false where this cannot be sure of them.
//
// For m < 10^15 the digits of formatNumber come from q, m * 10^(17 - k)
// rounded three times at most on the way (normalising, scaling, to an
// integer), and then rounded half up at the hundredths: the hundredths are
// floor((q + u / 2) / u) with u = 10^(15 - k). The roundings put q less than
// 0.8 from the exact m * 10^(17 - k), so the hundredths are those of the exact
// m * 100 + 1/2, rounded down, unless m * 100 is within 10^(k - 15) of a half,
// where 10^k <= max(m, 1). Those nearly halfway are left to the digits.
bool hundredthsOf(long double m, std::uint64_t &hundredths) {
    const BinaryParts parts = binaryParts(m);
    // m < 2^49, below 10^15.
    if (parts.exponent > 49 - 64)
        return false;
    const int shift = -parts.exponent;
    // Then m * 100 < 2^71 / 2^73, a quarter at most: far from a half.
    if (shift > 72) {
        hundredths = 0;
        return true;
    }
    // m * 100 = scaled / 2^shift.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(parts.significand) * 100;
    const unsigned __int128 one = static_cast<unsigned __int128>(1) << shift;
    const unsigned __int128 fraction = scaled & (one - 1);
    const unsigned __int128 half = one >> 1;
    const unsigned __int128 distance = fraction > half ? fraction - half : half - fraction;
    // At least 2^shift * max(m, 1) * 10^-15: m * 2^shift is scaled / 100,
    // 10^-17 < 2^-56 and 10^-15 < 2^-49.
    const unsigned __int128 margin = (scaled >> 56) + (one >> 49) + 1;
    if (distance <= margin)
        return false;
    hundredths = static_cast<std::uint64_t>(scaled >> shift) + (fraction > half ? 1 : 0);
    return true;
}

// "-" when negative, the integer part, "." and two decimals, in a field of w.
std::string twoDecimalsText(bool negative, std::uint64_t hundredths, int w) {
    char text[32];
    char *at = text + sizeof text;
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * (hundredths % 100), 2);
    *--at = '.';
    std::uint64_t whole = hundredths / 100;
    while (whole >= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (whole % 100), 2);
        whole /= 100;
    }
    if (whole >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * whole, 2);
    } else {
        *--at = static_cast<char>('0' + whole);
    }
    if (negative)
        *--at = '-';
    return padded(at, static_cast<std::size_t>(text + sizeof text - at), w);
}

std::string formatNumber(long double x, int w, int p) {
    if (std::isnan(x))
        return padded("Nan", 3, w);
    if (std::isinf(x))
        return padded(x > 0 ? "+Inf" : "-Inf", 4, w);
    const bool negative = std::signbit(x);
    long double m = std::fabs(x);
    std::uint64_t hundredths;
    if (p == 2 && hundredthsOf(m, hundredths))
        return twoDecimalsText(negative, hundredths, w);
    std::int32_t k = 0;
    if (m >= 10) {
        for (;;) {
            const std::int32_t t = decimalExponentOf(binaryExponent(m));
            if (t == 0)
                break;
            m = scale(m, -t);
            k += t;
        }
    }
    if (k > largestFixedExponent)
        return exponentForm(negative, m, k, w);

    const std::int64_t integerDigits = k + 1;
    const Digits d = decimalDigits(m, integerDigits + p);
    const std::size_t body = (negative ? 1 : 0) + (d.lead == '1' ? 1 : 0) +
                             static_cast<std::size_t>(integerDigits) +
                             (p > 0 ? 1 + static_cast<std::size_t>(p) : 0);
    std::string out(std::max(body, static_cast<std::size_t>(std::max(w, 0))), ' ');
    auto at = out.end() - static_cast<std::ptrdiff_t>(body);
    if (negative)
        *at++ = '-';
    if (d.lead == '1')
        *at++ = '1';
    for (std::int64_t i = 1; i <= integerDigits; ++i)
        *at++ = d.at(i);
    if (p > 0) {
        *at++ = '.';
        for (std::int64_t i = integerDigits + 1; i <= integerDigits + p; ++i)
            *at++ = d.at(i);
    }
    return out;
}

double toDouble(long double value) {
    const double stored = settled(static_cast<double>(value));
    FloatEnvironmentScope::throwOnError();
    return stored;
}

// The invalid operation of the sum and the overflow of its storing are
// found by the one test after storing.
double add(double a, double b) {
    return toDouble(static_cast<long double>(a) + static_cast<long double>(b));
}

// A text that is not empty has to be a number as a whole.
double readAsDouble(const std::string &text) {
    const NumberReading reading = readNumber(text);
    if (!text.empty() && reading.errorPosition != 0)
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return toDouble(reading.value);
}

} // namespace

NumberReading ReadNumber(const std::string &text) {
    FloatEnvironmentScope scope;
    NumberReading reading = readNumber(text);
    reading.value = settled(reading.value);
    FloatEnvironmentScope::throwOnError();
    return reading;
}

long double ScaleByPowerOfTen(long double v, std::int32_t e) {
    FloatEnvironmentScope scope;
    const long double result = settled(scale(v, e));
    FloatEnvironmentScope::throwOnError();
    return result;
}

std::string DecimalDigits(long double m, int n) {
    FloatEnvironmentScope scope;
    if (!(m >= 0 && m < 16) || n < 1)
        throw std::invalid_argument("DecimalDigits needs 0 <= m < 16 and n >= 1");
    const Digits d = decimalDigits(m, n);
    std::string out(1 + static_cast<std::size_t>(std::max(n, 18)), '0');
    out[0] = d.lead;
    std::copy(d.digits, d.digits + 18, out.begin() + 1);
    return out;
}

std::string FormatNumber(long double x, int w, int p) {
    if (p < 0)
        throw std::invalid_argument("FormatNumber needs p >= 0");
    FloatEnvironmentScope scope;
    return formatNumber(x, w, p);
}

std::string SumText(const std::string &text1, const std::string &text2) {
    FloatEnvironmentScope scope;
    const double a = readAsDouble(text1);
    const double b = readAsDouble(text2);
    return formatNumber(add(a, b), 8, 2);
}

double storeAsDouble(long double value) {
    FloatEnvironmentScope scope;
    return toDouble(value);
}

double addAsExtended(double a, double b) {
    FloatEnvironmentScope scope;
    return add(a, b);
}
