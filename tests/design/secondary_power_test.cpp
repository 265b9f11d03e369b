// The limit of 2944 W is compared with the secondary power after round3.
#include "design/secondary_power.h"

#include <gtest/gtest.h>

#include "design_fixture.h"

namespace trafo {
namespace {

struct LimitCase {
    double voltage;  // at 1 A
    bool over;
};

class SecondaryPowerLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SecondaryPowerLimit, TwoThousandNineHundredFortyFourWattsIsWithin) {
    const DesignRecord record = testing::requirements(230, {{GetParam().voltage, 1}});
    EXPECT_EQ(isSecondaryPowerOverLimit(record), GetParam().over) << record.secondaryPower;
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondaryPowerLimit,
                         ::testing::Values(LimitCase{2944, false}, LimitCase{2944.0004, false},
                                           LimitCase{2944.0005, true}));

}  // namespace
}  // namespace trafo
