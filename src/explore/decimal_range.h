// A range of decimal values FROM:TO:STEP held as integers over a power of ten, so that every
// value is the double nearest to its decimal, as the same number typed would be.
#pragma once

#include <cstdint>

namespace trafo {

struct DecimalRange {
    std::int64_t from = 0;  // in units of 10^-decimals
    std::int64_t to = 0;
    std::int64_t step = 1;
    int decimals = 0;

    std::int64_t count() const { return to < from ? 0 : (to - from) / step + 1; }
    double at(std::int64_t i) const {
        return static_cast<double>(from + i * step) / static_cast<double>(scale());
    }
    std::int64_t scale() const {
        std::int64_t s = 1;
        for (int d = 0; d < decimals; ++d) s *= 10;
        return s;
    }
};

}  // namespace trafo
