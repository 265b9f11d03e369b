// Input power, recommended flux density, turns, current density and primary current.
#include "design/magnetic_design.h"

#include <gtest/gtest.h>

#include "design_fixture.h"

namespace trafo {
namespace {

using testing::chooseCore;
using testing::designTo;
using testing::requirements;
using testing::workedDesign;

// Follows a design from its secondary power through core choice, flux density, turns and current
// density to the primary current and the wire diameters. The fixture's helpers carry a record to a
// chosen step, and the tests read the fields or the outcome that step leaves. Order matters: the
// turns step also produces the recommended current density, which the next answer is measured
// against. The last cases cover designs that round to zero and turns that fall on a half.
TEST(BeginCoreDesign, WorkedDesignOnCore15) {
    DesignRecord record = requirements(230, {{12, 1}});
    EXPECT_EQ(record.secondaryPower, 12);
    chooseCore(record, 15);
    // 12 divided by core 15's efficiency of 0.75 is 16.
    EXPECT_EQ(record.inputPower, 16);
    EXPECT_EQ(record.coreLoss, 2);
    EXPECT_EQ(record.recommendedFluxDensity, 1.16);
}

// The recommendation is not capped at the accepted 1.25, so a caller cannot simply pass it back as
// the answer: 1.282 on core 14 would be refused.
TEST(BeginCoreDesign, RecommendationMayLieAboveTheAcceptedRange) {
    DesignRecord onCore14 = requirements(230, {{12, 1}});
    chooseCore(onCore14, 14);
    EXPECT_EQ(onCore14.recommendedFluxDensity, 1.282);

    DesignRecord onCore6 = requirements(230, {{12, 0.1}});
    EXPECT_EQ(onCore6.secondaryPower, 1.2);
    chooseCore(onCore6, 6);
    EXPECT_EQ(onCore6.recommendedFluxDensity, 1.3);
}

TEST(ComputeTurns, WorkedDesignAtTheRecommendedFluxDensity) {
    const DesignRecord record = workedDesign(1.16);
    EXPECT_NEAR(record.turnsPerVolt, 8.62932, 5e-6);
    EXPECT_EQ(static_cast<double>(shownTurnsPerVolt(record)), 8.629);
    // 230 V x 8.62932 = 1984.74, rounded to 1985. The secondary is raised by the drop factor 1 /
    // (1 - 0.125): 12 x 8.62932 x 1.142857 = 118.3, rounded to 118.
    EXPECT_EQ(record.windings[0].turns, 1985);
    EXPECT_EQ(record.lossRatio, 0.125);
    EXPECT_NEAR(record.dropFactor, 1.142857, 5e-7);
    EXPECT_EQ(record.windings[1].turns, 118);
    EXPECT_EQ(record.recommendedCurrentDensity, 3.27);
    EXPECT_EQ(record.currentDensity, 3.5);
    EXPECT_EQ(record.windings[0].current, 0.082);
}

struct TurnsCase {
    double fluxDensity;
    double turnsPerVolt;
    double primaryTurns;
    double secondaryTurns;
    double recommendedCurrentDensity;
};

class TurnsAtOtherFluxDensities : public ::testing::TestWithParam<TurnsCase> {};

// Turns per volt fall as the flux density rises, 10.01 / B on this core, while the recommended
// current density rises with it. The recommended flux density comes from the core choice and
// ignores the answer.
TEST_P(TurnsAtOtherFluxDensities, KeepTheCoreDesignAndRecomputeTheTurns) {
    const TurnsCase& c = GetParam();
    DesignRecord record = requirements(230, {{12, 1}});
    ASSERT_EQ(designTo(record, {15, c.fluxDensity}, DesignStep::Turns).status,
              PassStatus::Accepted);
    EXPECT_NEAR(record.turnsPerVolt, c.turnsPerVolt, 5e-6);
    EXPECT_EQ(record.windings[0].turns, c.primaryTurns);
    EXPECT_EQ(record.windings[1].turns, c.secondaryTurns);
    EXPECT_EQ(record.recommendedCurrentDensity, c.recommendedCurrentDensity);
    EXPECT_EQ(record.recommendedFluxDensity, 1.16);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnsAtOtherFluxDensities,
                         ::testing::Values(TurnsCase{1.15, 8.70436, 2002, 119, 3.242},
                                           TurnsCase{1.2, 8.34168, 1919, 114, 3.383}));

// The lower end is open and the upper one closed. An accepted value is stored in the record; a
// refused one leaves the earlier value in place.
TEST(FluxDensityAcceptance, RangeIsAboveZeroUpToOnePointTwoFive) {
    DesignRecord record = requirements(230, {{12, 1}});
    EXPECT_TRUE(isFluxDensityAccepted(record, 1.25));
    EXPECT_EQ(record.fluxDensity, 1.25);
    for (const double refused : {1.2501, 0.0, -1.0}) {
        EXPECT_FALSE(isFluxDensityAccepted(record, refused)) << refused;
    }
    EXPECT_EQ(record.fluxDensity, 1.25);
}

// The lower limit is the rounded recommendation itself, so 3.242 passes when typed as shown; the
// upper limit is 5, also included.
TEST(CurrentDensityAcceptance, ComparesWithTheThreeDecimalRecommendation) {
    DesignRecord record = requirements(230, {{12, 1}});
    designTo(record, {15, 1.15}, DesignStep::Turns);
    ASSERT_EQ(record.recommendedCurrentDensity, 3.242);
    EXPECT_FALSE(isCurrentDensityAccepted(record, 3.2));
    EXPECT_FALSE(isCurrentDensityAccepted(record, 5.001));
    EXPECT_EQ(record.currentDensity, 0);
    for (const double accepted : {3.242, 3.25, 5.0}) {
        EXPECT_TRUE(isCurrentDensityAccepted(record, accepted)) << accepted;
        EXPECT_EQ(record.currentDensity, accepted);
    }
}

// The recommendation of 7.264 is above the upper limit of 5, so no answer can satisfy both and
// even 5 is refused. The secondary's 0 turns do not stop the design at the turns step.
TEST(ComputeTurns, TinySecondaryOnTheLargestCoreLeavesNoAcceptableCurrentDensity) {
    DesignRecord record = requirements(230, {{0.6, 0.01}});
    EXPECT_EQ(record.secondaryPower, 0.006);
    const PassOutcome outcome = designTo(record, {40, 1.25, 5}, DesignStep::CurrentDensity);
    EXPECT_EQ(record.inputPower, 0.007);
    EXPECT_NEAR(record.lossRatio, 0.0714, 5e-5);
    EXPECT_EQ(record.recommendedCurrentDensity, 7.264);
    EXPECT_EQ(record.windings[1].turns, 0);
    EXPECT_EQ(outcome.status, PassStatus::CurrentDensityRefused);
    EXPECT_EQ(outcome.step, DesignStep::CurrentDensity);
}

// The values agree with 1.13 x sqrt(current / current density): for the secondary, 1.13 x sqrt(1 /
// 3.5) = 0.60401 mm.
TEST(RequiredDiameter, WorkedDesign) {
    const DesignRecord record = workedDesign();
    EXPECT_NEAR(requiredDiameterOf(record, 0), 0.17296, 5e-6);
    EXPECT_NEAR(requiredDiameterOf(record, 1), 0.60401, 5e-6);
}

// 0.02 V x 0.02 A = 0.0004 rounds away to 0, while 0.001 survives.
TEST(RefusedDesigns, SecondaryPowerRoundingToZero) {
    EXPECT_TRUE(isSecondaryPowerZero(requirements(230, {{0.02, 0.02}})));
    EXPECT_FALSE(isSecondaryPowerZero(requirements(230, {{1, 0.001}})));
}

// 0.05 V x 8.62932 turns per volt is 0.43, which rounds to 0 turns.
TEST(RefusedDesigns, PrimaryOfZeroTurns) {
    DesignRecord record = requirements(0.05, {{12, 1}});
    const PassOutcome outcome = designTo(record, {15, 1.16}, DesignStep::Turns);
    EXPECT_EQ(outcome.status, PassStatus::PrimaryTurnsZero);
    EXPECT_EQ(outcome.step, DesignStep::Turns);
    EXPECT_TRUE(isPrimaryTurnsZero(record));
    EXPECT_FALSE(isPrimaryTurnsZero(workedDesign()));
}

// 230 V to 13.9 V, 1 A on core 15: at the first flux density the secondary's unrounded turns,
// (turnsPerVolt x U) x dropFactor in extended precision, are 134.5 exactly; at the second,
// a few steps of the last digit higher, they lie just below 134.5. Found by a search over
// flux densities near the worked design's.
struct HalfTurnsCase {
    double fluxDensity;
    bool onTheHalf;
    double turns;
};

class SecondaryTurnsAtAHalf : public ::testing::TestWithParam<HalfTurnsCase> {};

TEST_P(SecondaryTurnsAtAHalf, RoundHalfUp) {
    DesignRecord record = requirements(230, {{13.9, 1}});
    ASSERT_EQ(designTo(record, {15, GetParam().fluxDensity}, DesignStep::Turns).status,
              PassStatus::Accepted);
    // The multiplications keep the order given above, because each product is rounded and another
    // order could change the last digit.
    const Extended unrounded =
        (static_cast<Extended>(record.turnsPerVolt) * 13.9) * record.dropFactor;
    // Confirms the premise before the result: if the arithmetic no longer lands on or just below
    // the half, the test stops here and not at the rounding.
    if (GetParam().onTheHalf) {
        ASSERT_EQ(unrounded, 134.5L);
    } else {
        ASSERT_LT(unrounded, 134.5L);
        ASSERT_GT(unrounded, 134.5L - 1e-12L);
    }
    EXPECT_EQ(record.windings[1].turns, GetParam().turns);
}

// The two flux densities differ only in their last digits, so they must be kept in full.
INSTANTIATE_TEST_SUITE_P(Cases, SecondaryTurnsAtAHalf,
                         ::testing::Values(HalfTurnsCase{1.1822671780758656, true, 135},
                                           HalfTurnsCase{1.182267178075866, false, 134}));

}  // namespace
}  // namespace trafo
