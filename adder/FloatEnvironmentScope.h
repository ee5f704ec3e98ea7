#pragma once

#include <cstdint>

// Gives the adder's arithmetic its own floating-point environment for the
// lifetime of the object and puts the caller's back afterwards, on every path:
// rounding to nearest with ties to even, 64-bit significands on the x87 unit,
// every trap masked and every x87 status flag clear (no arithmetic here raises
// or reads the SSE status flags, which may stay as the caller had them).
// Overflow and invalid operations are then found by testing the status flags
// after each step.
// Everything the caller had comes back, even what <cfenv> does not name (the
// denormal-operand flag and mask, the precision control).
class FloatEnvironmentScope {
  public:
    FloatEnvironmentScope();
    ~FloatEnvironmentScope();
    FloatEnvironmentScope(const FloatEnvironmentScope &) = delete;
    FloatEnvironmentScope &operator=(const FloatEnvironmentScope &) = delete;

    // Throws EInvalidOp if an invalid operation was flagged since the scope
    // began, else EOverflow if an overflow was. All the arithmetic is x87
    // arithmetic, so the x87 status word holds every flag that matters.
    static void throwOnError();

  private:
    // The 28-byte x87 environment that fnstenv stores.
    struct X87Environment {
        std::uint16_t words[14];
    };
    std::uint16_t control_ = 0;
    std::uint32_t sse_ = 0;
    // Only a caller with x87 flags raised needs the slow whole-environment
    // save and reload; otherwise clearing the flags on the way out restores it.
    bool savedWhole_ = false;
    X87Environment x87_;
};

// Makes the compiler finish computing x before the status test that follows:
// the flags belong to the operations that produced x.
template <typename T> inline T settled(T x) {
    asm volatile("" : "+m"(x));
    return x;
}
