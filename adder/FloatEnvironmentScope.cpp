#include "FloatEnvironmentScope.h"

#include "Exceptions.h"

FloatEnvironmentScope::FloatEnvironmentScope() {
    std::fegetenv(&saved_);
    // The default environment is exactly the one the arithmetic needs: x87
    // control word 0x037F (extended precision, nearest, all masked), no flags.
    std::fesetenv(FE_DFL_ENV);
}

FloatEnvironmentScope::~FloatEnvironmentScope() { std::fesetenv(&saved_); }

void FloatEnvironmentScope::throwOnError() {
    const int raised = std::fetestexcept(FE_INVALID | FE_OVERFLOW);
    if (raised & FE_INVALID)
        throw EInvalidOp();
    if (raised & FE_OVERFLOW)
        throw EOverflow();
}
