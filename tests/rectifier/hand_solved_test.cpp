// The simulation against cases solved by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

constexpr double kPeak = 34;   // V
constexpr double kDrop = 0.7;  // V a diode, two in a bridge's path
const DcOutput kBridge12Ohm{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor};

// A capacitor so large that its voltage V stays put: the diodes conduct while 34 sin(t) - 1.4 > V,
// for a half angle a about the crest with cos a = (V + 1.4) / 34, passing the current
// (34 / Rs) (cos u - cos a) at u from the crest. The charge in a half cycle feeds the load:
//   (2 / pi) (34 / Rs) (sin a - a cos a) = V / RL,  so  sin a - a cos a = (pi / 2) (Rs / RL) (cos a
//   - 1.4 / 34).
// With Rs = 0.6 ohm and RL = 12 ohm a few Newton steps give a = 0.57885 rad (33.17 degrees):
// sin a = 0.54706, cos a = 0.83709, both sides 0.062511. Then
//   V = 34 cos a - 1.4 = 27.061 V,
//   peak current = 34 (1 - cos a) / 0.6 = 9.231 A,
//   rms current^2 = (34 / 0.6)^2 (1 / pi) [a (1 + 2 cos^2 a) - 3 sin a cos a] = 56.667^2 *
//   0.0051740, rms current = 4.0760 A.
TEST(HandSolvedRectifier, StiffCapacitorConductsOverTheAngleOfTheChargeBalance) {
    const RectifierResult result =
        simulateRectifier(kBridge12Ohm, {kPeak / std::sqrt(2.0), 0.6, 50}, kDrop, 10);
    ASSERT_TRUE(result.settled);
    EXPECT_NEAR(result.meanDcVoltage, 27.061, 0.003);
    EXPECT_NEAR(result.windingRmsCurrent, 4.0760, 0.004);
    EXPECT_NEAR(result.windingPeakCurrent, 9.231, 0.01);
    EXPECT_NEAR(result.diodePeakCurrent, 9.231, 0.01);
    EXPECT_LT(result.ripplePeakToPeak, 0.002);
    // The off diodes of the bridge hold the capacitor and one drop.
    EXPECT_NEAR(result.diodePeakInverse, 27.061 + kDrop, 0.003);
    EXPECT_DOUBLE_EQ(result.capacitorNoLoadVoltage, kPeak - 2 * kDrop);
}

// No resistance: the capacitor follows the emf less the drops up to the crest (it leaves it
// 0.0025 rad after, where C d/dt of the sine no longer covers the load) and then falls by about
// I / C over the time off, (pi - d) / w, d the angle before the crest where the emf catches it:
//   ripple = (I / (w C)) (pi - d),  34 (1 - cos d) = ripple.
// With 0.1 F, I = 32.47 V / 12 ohm = 2.706 A, I / (w C) = 0.08613 V: from d = 0 the ripple is
// 0.2706 V, so cos d = 1 - 0.2706 / 34, d = 0.1263; the ripple 0.2597 V, d = 0.1237; the ripple
// 0.2599 V. The mean is the crest less the drops less half the ripple: 32.6 - 0.130 = 32.47 V.
// Solved without the straight-line decay (32.59989 V at the 0.0025 rad, falling as exp(-t / RL C)
// until it meets the emf at d = 0.12371) the ripple is 0.25971 V and the mean 32.4717 V.
TEST(HandSolvedRectifier, WithoutResistanceTheMeanIsTheCrestLessDropsLessHalfTheRipple) {
    const RectifierResult result =
        simulateRectifier(kBridge12Ohm, {kPeak / std::sqrt(2.0), 0, 50}, kDrop, 0.1);
    ASSERT_TRUE(result.settled);
    EXPECT_NEAR(result.ripplePeakToPeak, 0.25971, 0.002 * 0.25971);
    EXPECT_NEAR(result.meanDcVoltage, 32.4717, 0.001);
    EXPECT_NEAR(result.meanDcVoltage, kPeak - 2 * kDrop - result.ripplePeakToPeak / 2, 0.005);
    EXPECT_NEAR(result.ripplePercent, 100 * 0.2599 / 32.47, 0.01);
}

}  // namespace
}  // namespace trafo
