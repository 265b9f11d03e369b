// The 64-bit-significand type in which intermediate results are held.
#pragma once

#include <limits>

namespace trafo {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "trafo needs a long double with a 64-bit significand (x86-64 GCC or Clang)");

}  // namespace trafo
