// A zero divisor in a formula raises the division-by-zero flag, 0/0 included, so that the
// dialogue reports run-time error 11 for it and not 5.
#include <gtest/gtest.h>

#include <cfenv>

#include "design/checked_division.h"
#include "design/magnetic_design.h"
#include "design_fixture.h"

namespace trafo {
namespace {

struct Division {
    double dividend;
    double divisor;
    bool divisionByZero;
};

class DividedBy : public ::testing::TestWithParam<Division> {};

TEST_P(DividedBy, RaisesDivisionByZeroExactlyForAZeroDivisor) {
    const Division d = GetParam();
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile Extended result = dividedBy(d.dividend, d.divisor);
    (void)result;
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO) != 0, d.divisionByZero);
}

INSTANTIATE_TEST_SUITE_P(Cases, DividedBy,
                         ::testing::Values(Division{0, 0, true}, Division{1, 0, true},
                                           Division{1, -0.0, true}, Division{0, 1, false},
                                           Division{3, 1e-300, false}));

// A flux density so small that the recommended current density rounds to 0 lets 0 A/mm2 pass;
// a primary voltage so large that the primary current rounds to 0 then asks for 0/0.
TEST(RequiredDiameter, NoCurrentAtNoCurrentDensityIsADivisionByZero) {
    DesignRecord record = testing::requirements(1e7, {{12, 1}});
    ASSERT_EQ(testing::designTo(record, {15, 1e-6, 0}, DesignStep::PrimaryCurrent).status,
              PassStatus::Accepted);
    ASSERT_EQ(record.recommendedCurrentDensity, 0);
    ASSERT_EQ(record.currentDensity, 0);
    ASSERT_EQ(record.windings[0].current, 0);
    std::feclearexcept(FE_ALL_EXCEPT);
    requiredDiameterOf(record, 0);
    EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
}

}  // namespace
}  // namespace trafo
