#pragma once

#include <cstdint>
#include <limits>
#include <string>

// Reading the adder's two texts as numbers, their sum, and its text. Every
// intermediate result is an x87 extended value (64-bit significand) rounded to
// nearest, ties to even; the two numbers and the sum are each stored as a
// double. Texts are single-byte Windows-1251 strings. Each operation runs in
// its own floating-point environment and leaves the caller's as it was.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the adder's arithmetic needs the 80-bit extended format");

struct NumberReading {
    long double value;
    // 0 when the whole text is a number; otherwise the 1-based position of the
    // first character that does not fit, or the length + 1 when the text ends
    // too early (saturated at the largest 32-bit value for giant texts).
    std::int32_t errorPosition;
};

// ReadNumber("-12.5") -> {-12.5, 0}; ReadNumber("12.5x") -> {125, 5};
// ReadNumber("") -> {0, 1}. Throws EOverflow beyond the extended range.
NumberReading ReadNumber(const std::string &text);

// v * 10^e, by at most three multiplications (or divisions) by the power-of-ten
// tables, each rounded. e >= 5120 gives +infinity and e <= -5120 gives +0,
// whatever v is. Throws EOverflow beyond the extended range.
long double ScaleByPowerOfTen(long double v, std::int32_t e);

// For 0 <= m < 16 and n >= 1: a lead "0" or "1" and max(18, n) digits, m * 10^17
// rounded to an integer and then rounded half up at digit n (the digits after
// digit n stay as they were). DecimalDigits(1.5L, 2) -> "0150000000000000000";
// DecimalDigits(9.96875L, 2) -> "1006875000000000000";
// DecimalDigits(1.5L, 20) -> "015000000000000000000". Throws
// std::invalid_argument outside that domain.
std::string DecimalDigits(long double m, int n);

// x in a field of w characters with p >= 0 decimals, from magnitude 2^120 up
// in the exponent form. FormatNumber(1.5L, 8, 2) -> "    1.50";
// FormatNumber(-0.0L, 8, 2) -> "   -0.00"; FormatNumber(1.5e36L, 8, 2) ->
// " 1.5E+0036". Throws std::invalid_argument for p < 0.
std::string FormatNumber(long double x, int w, int p);

// The text the adder shows for its two edit boxes: SumText("2", "3") ->
// "    5.00". An empty text reads as 0. Throws EConvertError for a text that is
// not a number, EOverflow for a number or sum beyond its range, EInvalidOp for
// infinities of opposite sign.
std::string SumText(const std::string &text1, const std::string &text2);

// value rounded to a double, keeping infinities and the sign of zero. Throws
// EOverflow when a finite value rounds beyond the double range.
double storeAsDouble(long double value);

// a + b rounded to extended and then stored as a double, as SumText adds.
double addAsExtended(double a, double b);
