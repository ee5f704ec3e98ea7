#include "FloatEnvironmentScope.h"

#include "Exceptions.h"

#include <cfenv>

namespace {

// x87 control word: every exception masked, 64-bit significands, to nearest.
constexpr std::uint16_t arithmeticControlWord = 0x037F;
// SSE: every exception masked, to nearest, no flush to zero, no flags.
constexpr std::uint32_t arithmeticSse = 0x1F80;

} // namespace

FloatEnvironmentScope::FloatEnvironmentScope() : x87_() {
    asm volatile("fnstenv %0" : "=m"(x87_));
    asm volatile("stmxcsr %0" : "=m"(sse_));
    asm volatile("fldcw %0\n\tfnclex" : : "m"(arithmeticControlWord));
    asm volatile("ldmxcsr %0" : : "m"(arithmeticSse));
}

FloatEnvironmentScope::~FloatEnvironmentScope() {
    asm volatile("fldenv %0" : : "m"(x87_));
    asm volatile("ldmxcsr %0" : : "m"(sse_));
}

void FloatEnvironmentScope::throwOnError() {
    const int raised = std::fetestexcept(FE_INVALID | FE_OVERFLOW);
    if (raised & FE_INVALID)
        throw EInvalidOp();
    if (raised & FE_OVERFLOW)
        throw EOverflow();
}
