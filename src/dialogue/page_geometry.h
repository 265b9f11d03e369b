// Pixel and row positions on the result pages that depend on the secondary count as typed.
#pragma once

#include <cmath>

#include "numeric/extended.h"

namespace trafo {

// A position worked out with a count that may carry a fraction, rounded to the nearest whole
// number, a half to the even one.
inline int nearestWhole(Extended position) {
    return static_cast<int>(std::nearbyint(position));
}

// 16 pixels a text row: the pixel offset of `rows` rows (a fraction included) plus `base`.
inline int rowsDown(double rows, int base) {
    return nearestWhole(static_cast<Extended>(16) * rows + base);
}

}  // namespace trafo
