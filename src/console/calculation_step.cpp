// Reading the floating-point flags of a calculation step.
#include "console/calculation_step.h"

#include <cfenv>

#include "console/program_end.h"

namespace trafo {

namespace {
constexpr int kInvalidOperation = 5;
constexpr int kOverflow = 6;
constexpr int kDivisionByZero = 11;
}  // namespace

void clearCalculationFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

void checkCalculationFlags(std::source_location where) {
    const int flags = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (flags & FE_DIVBYZERO) throw RuntimeError{kDivisionByZero, locationNumber(where)};
    if (flags & FE_OVERFLOW) throw RuntimeError{kOverflow, locationNumber(where)};
    if (flags & FE_INVALID) throw RuntimeError{kInvalidOperation, locationNumber(where)};
}

}  // namespace trafo
