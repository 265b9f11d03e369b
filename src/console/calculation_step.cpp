// Reading the floating-point flags of a calculation step.
#include "console/calculation_step.h"

#include <cfenv>

#include "console/program_end.h"

namespace trafo {

namespace {
constexpr int kInvalidOperation = 5;
constexpr int kOverflow = 6;
constexpr int kDivisionByZero = 11;
constexpr int kFaultFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
}  // namespace

// Looking at the flags costs a few cycles, clearing them saves and restores the whole
// floating-point environment: they are cleared only when one of the checked ones is set. The
// others (inexact, underflow) are never read.
void clearCalculationFlags() {
    if (std::fetestexcept(kFaultFlags)) std::feclearexcept(kFaultFlags);
}

int runtimeErrorNumber(int flags) {
    if (flags & FE_DIVBYZERO) return kDivisionByZero;
    if (flags & FE_OVERFLOW) return kOverflow;
    if (flags & FE_INVALID) return kInvalidOperation;
    return 0;
}

void checkCalculationFlags(std::source_location where) {
    const int flags = std::fetestexcept(kFaultFlags);
    if (flags == 0) return;
    std::feclearexcept(kFaultFlags);
    throw RuntimeError{runtimeErrorNumber(flags), locationNumber(where)};
}

}  // namespace trafo
