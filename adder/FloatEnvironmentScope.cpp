#include "adder/FloatEnvironmentScope.h"

#include "platform/core/Exceptions.h"

namespace {

// x87 control word: every exception masked, 64-bit significands, to nearest.
constexpr std::uint16_t arithmeticControl = 0x037F;
// SSE: every exception masked, to nearest, no flush to zero, no flags; its
// six status flags, which no arithmetic here raises or reads.
constexpr std::uint32_t arithmeticSse = 0x1F80;
constexpr std::uint32_t sseFlags = 0x3F;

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
    // Loading the SSE state is slow: only when its controls differ, not for
    // the flags that some earlier SSE arithmetic of the caller raised.
    if ((sse_ & ~sseFlags) != arithmeticSse)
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
    // Loading the SSE state costs more than reading it: only when it changed.
    std::uint32_t sse;
    asm volatile("stmxcsr %0" : "=m"(sse));
    if (sse != sse_)
        asm volatile("ldmxcsr %0" : : "m"(sse_));
}

void FloatEnvironmentScope::throwOnError() {
    const std::uint16_t status = x87Status();
    if (status & invalidFlag)
        throw EInvalidOp();
    if (status & overflowFlag)
        throw EOverflow();
}
