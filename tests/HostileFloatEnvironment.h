#pragma once

#include <cfenv>
#include <fpu_control.h>
#include <xmmintrin.h>

// A caller's floating-point environment unlike the adder's own, for checking
// that the adder uses its own and puts the caller's back.

// Whether the caller has a status flag raised. With one, the adder saves and
// reloads the whole x87 environment; with none, it only puts back the
// caller's control word and clears what it raised itself.
enum class CallerFlags { NoneRaised, InexactRaised };

// The given rounding and 53-bit significands on the x87 unit. NoneRaised clears
// every status flag, on the x87 unit and in SSE, the denormal-operand flags
// included; InexactRaised raises the inexact flag on top of any already raised.
inline void setHostileFloatEnvironment(int rounding, CallerFlags flags) {
    std::fesetround(rounding);
    fpu_control_t word;
    _FPU_GETCW(word);
    word = (word & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    _FPU_SETCW(word);
    if (flags == CallerFlags::InexactRaised) {
        std::feraiseexcept(FE_INEXACT);
    } else {
        asm volatile("fnclex");
        _mm_setcsr(_mm_getcsr() & ~0x3Fu);
    }
}

// The six x87 status flags, the denormal-operand flag included, which <cfenv>
// does not name.
inline unsigned short x87StatusFlags() {
    unsigned short status;
    asm volatile("fnstsw %0" : "=m"(status));
    return status & 0x3f;
}
