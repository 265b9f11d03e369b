// floorOf gives floor in extended precision in every rounding mode.
#include <gtest/gtest.h>

#include <cfenv>

#include "numeric/extended.h"

namespace trafo {
namespace {

// Runs floorOf over negative, fractional, whole and very large values in four rounding modes and
// expects the same floors in each.
TEST(FloorOf, MatchesFloorInEveryRoundingMode) {
    // 2^62 + 0.5 needs a 64-bit significand, which a double cannot hold.
    const Extended values[] = {-2.5L, -2.0L, -0.3L,    -0.0L, 0.3L,          0.5L,
                               2.0L,  2.5L,  1984.74L, 1e30L, 0x1p62L + 0.5L};
    const Extended floors[] = {-3.0L, -2.0L, -1.0L,   -0.0L, 0.0L,   0.0L,
                               2.0L,  2.0L,  1984.0L, 1e30L, 0x1p62L};
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (std::size_t i = 0; i < std::size(values); ++i) {
            // volatile keeps the compiler from working out the floor beforehand in its own
            // rounding mode.
            volatile Extended x = values[i];
            EXPECT_EQ(floorOf(x), floors[i]) << "mode " << mode << " value " << i;
        }
    }
    // The mode would otherwise stay set for later tests.
    std::fesetround(FE_TONEAREST);
}

}  // namespace
}  // namespace trafo
