// The capacitor-input bridge against published simulated figures.
#include <gtest/gtest.h>

#include <cmath>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

// Two 0.7 V diodes, 4.7 mF, a 12 ohm load, 34 V peak at 50 Hz: the winding's rms current over the
// DC current at four source-to-load resistance ratios, held within 1 % (the figures carry three
// digits).
struct ReferencePoint {
    double resistanceRatio;
    double rmsPerDc;
};
constexpr ReferencePoint kReference[] = {
    {0.021, 2.04}, {0.042, 1.85}, {0.083, 1.67}, {0.167, 1.52}};

TEST(BridgeReference, RmsOverDcCurrentFollowsTheSourceResistance) {
    constexpr double kLoad = 12;
    constexpr double kPeak = 34;
    for (const ReferencePoint& point : kReference) {
        // The load draws 1 A at 12 V; its resistance is what counts.
        const DcOutput out{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor};
        const RectifierSource source{kPeak / std::sqrt(2.0), point.resistanceRatio * kLoad, 50};
        const RectifierResult result = simulateRectifier(out, source, 0.7, 4.7e-3);
        ASSERT_TRUE(result.settled);
        const double dcCurrent = result.meanDcVoltage / kLoad;
        EXPECT_NEAR(result.windingRmsCurrent / dcCurrent, point.rmsPerDc, 0.01 * point.rmsPerDc)
            << "source-to-load ratio " << point.resistanceRatio << ", mean "
            << result.meanDcVoltage;
    }
}

}  // namespace
}  // namespace trafo
