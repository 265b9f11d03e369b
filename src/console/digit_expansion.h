// The digit expansion shared by both number formats: the exact value of a number
// rounded to 18 significant decimal digits, ties to even.
#pragma once

#include <array>

#include "numeric/extended.h"

namespace trafo {

inline constexpr int kExpansionDigits = 18;

struct DigitExpansion {
    // '0' to '9', the first significant digit first; all '0' for a zero value.
    std::array<char, kExpansionDigits> digits;
    // The decimal exponent of the first digit: |value| is about d1.d2...d18 x 10^exponent.
    // 0 for a zero value.
    int exponent;
};

// The expansion of |value|; value must be finite. A double widens to Extended exactly.
DigitExpansion expandDigits(Extended value);

}  // namespace trafo
