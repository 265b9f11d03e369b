// Division for the formulas whose divisor can come out as zero: a zero divisor always raises
// the division-by-zero flag, also for 0/0, which the floating-point unit counts as invalid.
#pragma once

#include <cfenv>

#include "numeric/extended.h"

namespace trafo {

inline Extended dividedBy(Extended dividend, Extended divisor) {
    if (divisor == 0) std::feraiseexcept(FE_DIVBYZERO);
    return dividend / divisor;
}

}  // namespace trafo
