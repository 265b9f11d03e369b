// Resistances, losses, efficiency, temperature rise and no-load values of finished designs.
#include "design/performance.h"

#include <gtest/gtest.h>

#include "design/winding_build.h"
#include "design_fixture.h"

namespace trafo {
namespace {

using testing::designToWires;
using testing::requirements;
using testing::workedDesign;

// Takes the worked design on from the chosen wires through layers, window and performance. The
// check is an EXPECT because gtest's ASSERT macros need a function that returns void.
DesignRecord evaluatedWorkedDesign() {
    DesignRecord record = workedDesign();
    EXPECT_EQ(testing::carryOn(record, DesignStep::Layers, DesignStep::Performance).status,
              PassStatus::Accepted);
    return record;
}

TEST(EvaluatePerformance, WorkedDesign) {
    DesignRecord record = evaluatedWorkedDesign();
    EXPECT_NEAR(record.windings[0].dcResistance, 190.0201, 5e-5);
    // The cast makes the comparison one between doubles; the nearest extended-precision value to
    // 190.02 would not equal the literal.
    EXPECT_EQ(static_cast<double>(round3(record.windings[0].dcResistance)), 190.02);
    EXPECT_NEAR(record.windings[1].dcResistance, 0.907184, 5e-7);
    EXPECT_EQ(static_cast<double>(round3(record.windings[1].dcResistance)), 0.907);
    EXPECT_NEAR(record.windings[1].operatingResistance, 1.833448, 5e-7);
    // Drop is operating resistance times current, so at 1 A resistance, drop and copper loss are
    // the same number.
    EXPECT_NEAR(record.windings[1].voltageDrop, 1.833448, 5e-7);
    EXPECT_NEAR(record.copperLoss, 1.833448, 5e-7);
    EXPECT_NEAR(record.coreLoss, 2.001176, 5e-7);
    EXPECT_NEAR(record.totalLoss, 3.834624, 5e-7);
    // 12 W delivered against 12 + 3.834624 W taken in gives 75.78 %; the rise is 1000 x 3.834624 /
    // 115 = 33.34.
    EXPECT_NEAR(record.efficiencyPercent, 75.78329, 5e-6);
    EXPECT_NEAR(record.temperatureRise, 33.34456, 5e-6);
    EXPECT_NEAR(record.fieldStrength, 3.2192, 5e-5);
    EXPECT_NEAR(record.ironLossCurrent, 0.0087008, 5e-8);
    EXPECT_NEAR(record.magnetisingCurrent, 0.0180018, 5e-8);
    // The two current components add at right angles: the root of 0.0087008^2 + 0.0180018^2 is
    // 0.0199942. The first is the core loss over the mains voltage, 2.001176 / 230.
    EXPECT_NEAR(record.noLoadCurrent, 0.0199942, 5e-8);
    EXPECT_NEAR(computeNoLoadVoltage(record, 1), 13.833448, 5e-7);
    EXPECT_EQ(record.windings[1].noLoadVoltage, computeNoLoadVoltage(record, 1));
    EXPECT_EQ(record.inputPower, 16);
}

// Evaluation must overwrite its results. A copper loss summed onto the stored one would double
// from 1.833 to 3.667 W here.
TEST(EvaluatePerformance, RepeatedEvaluationGivesTheSameValues) {
    DesignRecord once = evaluatedWorkedDesign();
    DesignRecord twice = once;
    evaluatePerformance(twice);
    EXPECT_EQ(twice.windings[0].dcResistance, once.windings[0].dcResistance);
    EXPECT_EQ(twice.windings[1].operatingResistance, once.windings[1].operatingResistance);
    EXPECT_EQ(twice.copperLoss, once.copperLoss);
    EXPECT_EQ(twice.coreLoss, once.coreLoss);
    EXPECT_EQ(twice.efficiencyPercent, once.efficiencyPercent);
    EXPECT_EQ(twice.noLoadCurrent, once.noLoadCurrent);
}

// Different currents separate what the 1 A design leaves equal: the second secondary drops
// 1.905803 x 0.5 = 0.952901 V, and the copper loss is 1.909003 x 1 + 0.952901 x 0.5 = 2.385454 W.
TEST(EvaluatePerformance, TwoSecondariesShareThePrimaryResistance) {
    DesignRecord record = requirements(230, {{12, 1}, {6, 0.5}});
    ASSERT_TRUE(designToWires(record, 16, 1.0, 3.0).complete);
    EXPECT_EQ(record.windings[0].turns, 2302);
    EXPECT_EQ(record.windings[1].turns, 133);
    EXPECT_EQ(record.windings[2].turns, 67);
    EXPECT_EQ(record.windings[0].current, 0.096);
    EXPECT_EQ(record.windings[0].wireDiameter, wireRow(19).diameter);
    EXPECT_EQ(record.windings[1].wireDiameter, wireRow(39).diameter);
    EXPECT_EQ(record.windings[2].wireDiameter, wireRow(33).diameter);
    EXPECT_EQ(testing::windInto(record).status, PassStatus::Accepted);
    EXPECT_NEAR(record.buildHeight, 9.439, 5e-7);
    EXPECT_NEAR(record.usableHeight, 9.45, 5e-7);
    EXPECT_EQ(record.heightReserve, 10.105);

    // Runs the performance step alone, on the layers and window that windInto has just left in the
    // record.
    testing::carryOn(record, DesignStep::Performance, DesignStep::Performance);
    EXPECT_NEAR(record.windings[0].dcResistance, 168.2716, 5e-5);
    EXPECT_NEAR(record.windings[1].dcResistance, 0.975688, 5e-7);
    EXPECT_NEAR(record.windings[2].dcResistance, 0.96547, 5e-6);
    EXPECT_NEAR(record.windings[1].operatingResistance, 1.909003, 5e-7);
    EXPECT_NEAR(record.windings[2].operatingResistance, 1.905803, 5e-7);
    EXPECT_NEAR(record.windings[1].voltageDrop, 1.909003, 5e-7);
    EXPECT_NEAR(record.windings[2].voltageDrop, 0.952901, 5e-7);
    EXPECT_NEAR(record.copperLoss, 2.385454, 5e-7);
    EXPECT_NEAR(record.coreLoss, 1.8928, 5e-5);
    EXPECT_NEAR(record.efficiencyPercent, 77.80788, 5e-6);
    EXPECT_NEAR(record.fieldStrength, 2.784, 5e-4);
    EXPECT_NEAR(record.noLoadCurrent, 0.0187167, 5e-8);
}

struct FieldCase {
    double fluxDensity;
    double fieldStrength;
};

class FieldStrength : public ::testing::TestWithParam<FieldCase> {};

// Only the flux density changes after a finished evaluation, so the second one has to read it from
// the record as it stands.
TEST_P(FieldStrength, FollowsTheCubicOfTheCoreSteel) {
    DesignRecord record = evaluatedWorkedDesign();
    record.fluxDensity = GetParam().fluxDensity;
    evaluatePerformance(record);
    EXPECT_NEAR(record.fieldStrength, GetParam().fieldStrength, 5e-6);
    EXPECT_GT(record.noLoadCurrent, 0);
}

// The cubic drops below zero between 0.5 and 0.4 T. The no-load current stays positive even there,
// since the magnetising part enters it squared.
INSTANTIATE_TEST_SUITE_P(Cases, FieldStrength,
                         ::testing::Values(FieldCase{0.4, -1.03584}, FieldCase{0.5, 0.2545},
                                           FieldCase{1.25, 3.5959375}));

}  // namespace
}  // namespace trafo
