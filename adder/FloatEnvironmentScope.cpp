#include "adder/FloatEnvironmentScope.h"

#include "platform/core/Exceptions.h"

namespace {

// x87 control word: every exception masked, 64-bit significands, to nearest.
constexpr std::uint16_t arithmeticControl = 0x037F;
// SSE: every exception masked, to nearest, no flush to zero, no flags.
constexpr std::uint32_t arithmeticSse = 0x1F80;

// x87 status word bits.
constexpr std::uint16_t invalidFlag = 0x01;
constexpr std::uint16_t overflowFlag = 0x08;
constexpr std::uint16_t everyFlag = 0x3F;

std::uint16_t x87Status() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return status;
}

} // namespace

FloatEnvironmentScope::FloatEnvironmentScope() {
    asm volatile("fnstcw %0" : "=m"(control_));
    asm volatile("stmxcsr %0" : "=m"(sse_));
    if (x87Status() & everyFlag) {
        asm volatile("fnstenv %0" : "=m"(x87_));
        asm volatile("fnclex");
        savedWhole_ = true;
    }
    if (control_ != arithmeticControl)
        asm volatile("fldcw %0" : : "m"(arithmeticControl));
    if (sse_ != arithmeticSse)
        asm volatile("ldmxcsr %0" : : "m"(arithmeticSse));
}

FloatEnvironmentScope::~FloatEnvironmentScope() {
    if (savedWhole_) {
        asm volatile("fldenv %0" : : "m"(x87_));
    } else {
        asm volatile("fnclex");
        if (control_ != arithmeticControl)
            asm volatile("fldcw %0" : : "m"(control_));
    }
    asm volatile("ldmxcsr %0" : : "m"(sse_));
}

void FloatEnvironmentScope::throwOnError() {
    const std::uint16_t status = x87Status();
    if (status & invalidFlag)
        throw EInvalidOp();
    if (status & overflowFlag)
        throw EOverflow();
}
