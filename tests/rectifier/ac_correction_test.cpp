// The AC winding corrected between design passes until the simulated mean DC is the asked one.
#include <gtest/gtest.h>

#include <cmath>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

constexpr double kDrop = 0.7;
constexpr double kMains = 50;

// What a design pass gives for an asked AC voltage: a winding whose no-load voltage stands 12 %
// above the asked full-load one, and whose resistance is its own, growing with its turns of the
// wire the current chose, and the primary's referred to it, growing with the turns squared.
RectifierSource designFor(double askedRms, double resistanceAtTenVolts) {
    const double turns = askedRms / 10;
    return {1.12 * askedRms, resistanceAtTenVolts * (0.6 * turns + 0.4 * turns * turns), kMains};
}

TEST(AcCorrection, OneOrTwoPassesBringTheMeanDcToTheAskedOne) {
    struct Case {
        DcOutput out;
        double resistanceAtTenVolts;  // ohm
    };
    const Case cases[] = {
        {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}, 0.3},
        {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}, 2},
        {{15, 0.5, RectifierKind::CentreTap, RectifierFilter::Capacitor}, 1},
        {{15, 0.5, RectifierKind::Dual, RectifierFilter::Capacitor}, 1},
        {{5, 0.1, RectifierKind::HalfWave, RectifierFilter::Capacitor}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.out.kind));
        const double capacitance = capacitorForRipple(c.out, kMains, 10);
        double asked = acWindingByRatio(c.out, kDrop).voltage;
        RectifierSource designed = designFor(asked, c.resistanceAtTenVolts);
        const AcCorrection first = correctAcWinding(c.out, asked, designed, kDrop, capacitance);
        EXPECT_TRUE(first.settled);
        EXPECT_TRUE(first.reached);
        const RectifierResult asDesigned = simulateRectifier(c.out, designed, kDrop, capacitance);
        EXPECT_DOUBLE_EQ(first.meanDcVoltage, asDesigned.meanDcVoltage);
        EXPECT_DOUBLE_EQ(first.simulated.windingRmsCurrent, asDesigned.windingRmsCurrent);
        // The no-load rms it names gives the asked mean with the resistance grown with it.
        const double grown = designed.resistance * first.noLoadRms / designed.noLoadRms;
        EXPECT_NEAR(simulateRectifier(c.out, {first.noLoadRms, grown, kMains}, kDrop, capacitance)
                        .meanDcVoltage,
                    c.out.voltage, 1e-4 * c.out.voltage);
        // And with the resistance held.
        const double held = noLoadRmsForMeanDc(c.out, designed.resistance, kMains, kDrop,
                                               capacitance, designed.noLoadRms);
        EXPECT_NEAR(
            simulateRectifier(c.out, {held, designed.resistance, kMains}, kDrop, capacitance)
                .meanDcVoltage,
            c.out.voltage, 1e-4 * c.out.voltage);

        asked = first.nextAskedRms;
        designed = designFor(asked, c.resistanceAtTenVolts);
        const AcCorrection second =
            correctAcWinding(c.out, asked, designed, kDrop, capacitance, &first);
        // The primary's share of the resistance grew faster than the turns: one correction leaves
        // a little, the second, which knows how the resistance moved, almost nothing.
        const double afterOne = second.meanDcVoltage - c.out.voltage;
        EXPECT_NEAR(afterOne, 0, 0.04 * c.out.voltage);
        designed = designFor(second.nextAskedRms, c.resistanceAtTenVolts);
        const double afterTwo =
            simulateRectifier(c.out, designed, kDrop, capacitance).meanDcVoltage - c.out.voltage;
        EXPECT_NEAR(afterTwo, 0, 0.005 * c.out.voltage);
        EXPECT_LT(std::abs(afterTwo), std::abs(afterOne) / 5);
    }
}

// A choke input holds 0.9 of the no-load rms less the drops and the winding's own fall, the
// resistance growing with the turns.
TEST(AcCorrection, ChokeInputScalesByThePublishedRatio) {
    const DcOutput out{300, 0.1, RectifierKind::Bridge, RectifierFilter::Choke};
    const RectifierSource designed{350, 40, kMains};
    const AcCorrection correction = correctAcWinding(out, 335, designed, kDrop, 0);
    EXPECT_NEAR(correction.meanDcVoltage, 0.9 * 350 - 1.4 - 0.1 * 40, 1e-9);
    EXPECT_NEAR(correction.noLoadRms, (300 + 1.4) / (0.9 - 0.1 * 40 / 350), 1e-9);
    EXPECT_NEAR(correction.nextAskedRms, 335 * correction.noLoadRms / 350, 1e-9);
}

// A second pass that chose a thicker wire has less resistance for more turns: a line through the
// two would have the resistance fall as the voltage rises, so the correction scales as on the
// first pass.
TEST(AcCorrection, ThickerWireOnTheSecondPassIsNotALine) {
    const DcOutput out{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor};
    const double capacitance = capacitorForRipple(out, kMains, 10);
    const AcCorrection first = correctAcWinding(out, 10.72, {12, 1, kMains}, kDrop, capacitance);
    const RectifierSource thicker{13, 0.8, kMains};
    const AcCorrection alone = correctAcWinding(out, 11.6, thicker, kDrop, capacitance);
    EXPECT_DOUBLE_EQ(correctAcWinding(out, 11.6, thicker, kDrop, capacitance, &first).nextAskedRms,
                     alone.nextAskedRms);
    // A thinner one (more resistance for more turns) is.
    const RectifierSource thinner{13, 1.3, kMains};
    EXPECT_NE(correctAcWinding(out, 11.6, thinner, kDrop, capacitance, &first).nextAskedRms,
              correctAcWinding(out, 11.6, thinner, kDrop, capacitance).nextAskedRms);
}

// A winding so soft that its resistance, growing with its voltage, eats what more voltage would
// give: the correction stops at twice the voltage and says it did not get there.
TEST(AcCorrection, StopsAtItsBoundWhenTheWindingIsTooSoft) {
    struct Case {
        DcOutput out;
        RectifierSource designed;
    };
    const Case cases[] = {
        {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}, {12, 30, kMains}},
        {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}, {12, 10, kMains}},
        // 0.1 A through its 10 ohm for each volt loses a volt for each volt gained, more than the
        // 0.9 a choke holds.
        {{300, 0.1, RectifierKind::Bridge, RectifierFilter::Choke}, {300, 3000, kMains}},
    };
    for (const Case& c : cases) {
        const AcCorrection correction =
            correctAcWinding(c.out, 11, c.designed, kDrop, capacitorForRipple(c.out, kMains, 10));
        EXPECT_FALSE(correction.reached);
        EXPECT_DOUBLE_EQ(correction.noLoadRms, 2 * c.designed.noLoadRms);
        EXPECT_DOUBLE_EQ(correction.nextAskedRms, 2 * 11);
    }
}

}  // namespace
}  // namespace trafo
