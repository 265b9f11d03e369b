// The 64-bit-significand type in which intermediate results are held, and its floor.
#pragma once

#include <limits>

namespace trafo {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "trafo needs a long double with a 64-bit significand (x86-64 GCC or Clang)");

// floor in extended precision without switching the x87 rounding mode: rint gives the integer
// next to x on one side or the other in every rounding mode, and the comparison picks floor.
inline Extended floorOf(Extended x) {
    const Extended nearest = __builtin_rintl(x);
    return nearest > x ? nearest - 1 : nearest;
}

}  // namespace trafo
