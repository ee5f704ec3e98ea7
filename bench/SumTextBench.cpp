// Nanoseconds per SumText call over a fixed mix of texts, against glibc's
// strtold on both texts plus snprintf("%8.2Lf") of their sum on the same mix.
#include "adder/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Pair {
    std::string text1;
    std::string text2;
};

// What people type into the two boxes: short decimals mostly, a few
// exponents, an empty box and a sum in the exponent form.
const Pair mix[] = {
    {"2", "3"},          {"1.5", "2.25"},        {"123.456", "0"},
    {"-0.125", "7"},     {"99999.995", "0.005"}, {"12345678.9", "0"},
    {"1e3", "1E-2"},     {"0.1", "0.2"},         {"", ""},
    {"-9.999", "100"},   {"3.14159", "2.71828"}, {"1000000", "0.01"},
    {"250.75", "-19.5"}, {"-42", "42"},          {"0.995", "1.005"},
    {"1.5e36", "0"},
};
constexpr std::size_t mixSize = sizeof mix / sizeof mix[0];

void BM_SumText(benchmark::State &state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Pair &pair = mix[i];
        i = i + 1 == mixSize ? 0 : i + 1;
        std::string sum = SumText(pair.text1, pair.text2);
        benchmark::DoNotOptimize(sum.data());
    }
}
BENCHMARK(BM_SumText);

void BM_StrtoldSnprintf(benchmark::State &state) {
    std::size_t i = 0;
    char text[64];
    for (auto _ : state) {
        const Pair &pair = mix[i];
        i = i + 1 == mixSize ? 0 : i + 1;
        const long double a = std::strtold(pair.text1.c_str(), nullptr);
        const long double b = std::strtold(pair.text2.c_str(), nullptr);
        std::snprintf(text, sizeof text, "%8.2Lf", a + b);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_StrtoldSnprintf);

} // namespace

BENCHMARK_MAIN();
