#pragma once

#include <cstdint>

// Gives the adder's arithmetic its own floating-point environment for the
// lifetime of the object and puts the caller's back afterwards, on every path:
// rounding to nearest with ties to even, 64-bit significands on the x87 unit,
// every trap masked and every status flag clear. Overflow and invalid
// operations are then found by testing the status flags after each step.
// The whole x87 environment and the SSE control and status register are
// saved, so that even the flags and masks that <cfenv> does not name (the
// denormal operand) come back as they were.
class FloatEnvironmentScope {
public:
    FloatEnvironmentScope();
    ~FloatEnvironmentScope();
    FloatEnvironmentScope(const FloatEnvironmentScope &) = delete;
    FloatEnvironmentScope &operator=(const FloatEnvironmentScope &) = delete;

    // Throws EInvalidOp if an invalid operation was flagged since the scope
    // began, else EOverflow if an overflow was.
    static void throwOnError();

private:
    // The 28-byte x87 environment that fnstenv stores.
    struct X87Environment {
        std::uint16_t words[14];
    };
    X87Environment x87_;
    std::uint32_t sse_ = 0;
};

// Makes the compiler finish computing x before the status test that follows:
// the flags belong to the operations that produced x.
template <typename T> inline T settled(T x) {
    asm volatile("" : "+m"(x));
    return x;
}
