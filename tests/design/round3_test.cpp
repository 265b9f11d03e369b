// round3 keeps its product and sum in extended precision and rounds ties upward.
#include <gtest/gtest.h>

#include "design/design_record.h"

namespace trafo {
namespace {

struct Round3Case {
    double x;
    double expected;
};

class Round3Test : public ::testing::TestWithParam<Round3Case> {};

TEST_P(Round3Test, RoundsToThreeDecimals) {
    EXPECT_EQ(static_cast<double>(round3(GetParam().x)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Round3Test,
                         ::testing::Values(Round3Case{1.2345, 1.234}, Round3Case{1.0005, 1.0},
                                           Round3Case{0.0625, 0.063}, Round3Case{-0.0625, -0.062},
                                           Round3Case{0.00049, 0}, Round3Case{0.0005, 0.001},
                                           Round3Case{2944.0004, 2944},
                                           Round3Case{2944.0005, 2944.001}, Round3Case{220, 220}));

TEST(Round3, DoubleProductWouldRoundTheOtherWay) {
    // In double, 1.2345 * 1000 rounds to exactly 1234.5 and would go up.
    EXPECT_EQ(1.2345 * 1000, 1234.5);
    EXPECT_EQ(static_cast<double>(round3(1.2345)), 1.234);
}

}  // namespace
}  // namespace trafo
