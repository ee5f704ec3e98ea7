// Random texts into ReadNumber and SumText. Every reading has a position
// inside the text or just after it; every sum is a well-formed text or one of
// the three errors; the same texts give the same outcome whatever environment
// the caller has; and the caller's floating-point environment is unchanged
// after every call.
#include "../HostileFloatEnvironment.h"
#include "adder/NumberText.h"
#include "platform/core/Exceptions.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fpu_control.h>
#include <string>
#include <xmmintrin.h>

namespace {

[[noreturn]] void fail(const char *what, const std::string &detail) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, detail.c_str());
    std::abort();
}

struct Environment {
    fpu_control_t control;
    unsigned short status;
    unsigned int sse;

    static Environment now() {
        Environment e{};
        _FPU_GETCW(e.control);
        e.status = x87StatusFlags();
        e.sse = _mm_getcsr();
        return e;
    }
    bool operator==(const Environment &o) const {
        return control == o.control && status == o.status && sse == o.sse;
    }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "    5.00", "-1234567890.25", "    -Inf", "     Nan", " 1.5E+0036", "-1.0E+0040".
bool isWellFormedSum(const std::string &text) {
    if (text.size() == 10 && text[2] == '.' && text[4] == 'E') {
        return (text[0] == ' ' || text[0] == '-') && isDigit(text[1]) && text[1] != '0' &&
               isDigit(text[3]) && (text[5] == '+' || text[5] == '-') && isDigit(text[6]) &&
               isDigit(text[7]) && isDigit(text[8]) && isDigit(text[9]);
    }
    const std::size_t start = text.find_first_not_of(' ');
    if (text.size() < 8 || start == std::string::npos || (text.size() > 8 && start != 0))
        return false;
    const std::string body = text.substr(start);
    if (body == "+Inf" || body == "-Inf" || body == "Nan")
        return true;
    std::size_t i = body[0] == '-' ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < body.size() && isDigit(body[i]))
        ++i;
    const std::size_t integerDigits = i - integerStart;
    if (integerDigits == 0 || integerDigits > 37 ||
        (integerDigits > 1 && body[integerStart] == '0'))
        return false;
    return body.size() == i + 3 && body[i] == '.' && isDigit(body[i + 1]) && isDigit(body[i + 2]);
}

// The sum's text, or the class of its error.
std::string outcome(const std::string &text1, const std::string &text2) {
    try {
        const std::string sum = SumText(text1, text2);
        if (!isWellFormedSum(sum))
            fail("malformed sum", sum);
        return sum;
    } catch (const EOverflow &) {
        return "EOverflow";
    } catch (const EInvalidOp &) {
        return "EInvalidOp";
    } catch (const EConvertError &error) {
        const std::string suffix = "' is not a valid floating point value";
        if (error.message() != "'" + text1 + suffix && error.message() != "'" + text2 + suffix)
            fail("wrong message", error.message());
        return "EConvertError";
    }
}

void checkReading(const std::string &text) {
    const Environment before = Environment::now();
    NumberReading reading{};
    bool overflow = false;
    try {
        reading = ReadNumber(text);
    } catch (const EOverflow &) {
        overflow = true;
    }
    // Tested before looking at the value: comparing a subnormal flags it.
    if (!(Environment::now() == before))
        fail("environment changed", text);
    if (overflow)
        return;
    if (reading.errorPosition < 0 ||
        static_cast<std::size_t>(reading.errorPosition) > text.size() + 1)
        fail("position outside the text", text);
    if (reading.value != reading.value)
        fail("reading is not a number", text);
    if (reading.errorPosition != 0 && reading.value < 0)
        fail("misfit reading is negative", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // One byte sets up the caller: its low two bits pick the rounding, and its
    // top bit set means a caller with no flag raised rather than a raised
    // inexact flag, the other of the adder's two ways of restoring it.
    const auto caller = provider.ConsumeIntegral<std::uint8_t>();
    const int roundings[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const int rounding = roundings[caller % 4];
    const CallerFlags flags =
        (caller & 0x80) != 0 ? CallerFlags::NoneRaised : CallerFlags::InexactRaised;
    const std::string text1 = provider.ConsumeRandomLengthString();
    const std::string text2 = provider.ConsumeRemainingBytesAsString();

    std::fenv_t saved;
    std::fegetenv(&saved);
    checkReading(text1);
    checkReading(text2);
    const Environment before = Environment::now();
    const std::string plain = outcome(text1, text2);
    if (!(Environment::now() == before))
        fail("environment changed", text1 + "\", \"" + text2);

    // A caller with another rounding, double precision and a raised flag or none.
    setHostileFloatEnvironment(rounding, flags);
    const Environment hostile = Environment::now();
    const std::string underHostile = outcome(text1, text2);
    if (!(Environment::now() == hostile))
        fail("environment changed", text1 + "\", \"" + text2);
    std::fesetenv(&saved);
    if (underHostile != plain)
        fail("outcome depends on the caller's environment", plain + "\" vs \"" + underHostile);
    return 0;
}
