// The AC winding of a DC output from the published ratios, its capacitor and its refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

constexpr auto kCapacitor = RectifierFilter::Capacitor;
constexpr auto kChoke = RectifierFilter::Choke;

// The toroid maker's table writes the drops as +1 V and +2 V: with a 1 V diode its figures come
// out as printed; with 0.7 V the diode given counts.
TEST(RatioSizing, FollowsThePublishedRatios) {
    struct Case {
        DcOutput out;
        double diodeDrop;
        double voltage;  // V rms, each half for a centre-tapped winding
        double current;  // A rms, each half
    };
    const Case cases[] = {
        {{12, 1, RectifierKind::Bridge, kCapacitor}, 1, 0.8 * (12 + 2), 1.8},
        {{12, 1, RectifierKind::Bridge, kCapacitor}, 0.7, 0.8 * 13.4, 1.8},
        {{5, 0.1, RectifierKind::HalfWave, kCapacitor}, 1, 0.88 * (5 + 1), 0.26},
        // 1.7 (U + 1) for the whole winding; each half carries every other pulse of a bridge's
        // winding, 1.8 I / sqrt 2.
        {{15, 0.5, RectifierKind::CentreTap, kCapacitor}, 1, 1.7 * 16 / 2, 0.9 / std::sqrt(2.0)},
        // Each half feeds both rails in turn: a bridge's winding for one rail.
        {{15, 0.5, RectifierKind::Dual, kCapacitor}, 0.7, 0.85 * 15.7, 0.9},
        // A choke holds about 0.9 of the rms; the winding carries about 1.06 I, a centre-tapped
        // one's half I / sqrt 2.
        {{300, 0.1, RectifierKind::Bridge, kChoke}, 0.7, 301.4 / 0.9, 0.106},
        {{300, 0.1, RectifierKind::CentreTap, kChoke}, 0.7, 300.7 / 0.9, 0.1 / std::sqrt(2.0)},
        {{15, 0.5, RectifierKind::Dual, kChoke}, 0.7, 15.7 / 0.9, 0.53},
    };
    for (const Case& c : cases) {
        const AcWinding winding = acWindingByRatio(c.out, c.diodeDrop);
        SCOPED_TRACE(testing::Message() << c.out.voltage << " V " << static_cast<int>(c.out.kind)
                                        << " filter " << static_cast<int>(c.out.filter));
        EXPECT_NEAR(winding.voltage, c.voltage, 1e-9);
        EXPECT_NEAR(winding.current, c.current, 1e-9);
    }
}

// With a winding of a usual resistance (a twentieth of the load's) the ratios put the simulated
// mean DC near the asked one and the rms current near the simulated one.
TEST(RatioSizing, AgreesWithTheSimulationOfAUsualWinding) {
    struct Case {
        RectifierKind kind;
        double currentTolerance;  // part of the ratio's current
    };
    const Case cases[] = {{RectifierKind::Bridge, 0.1},
                          {RectifierKind::CentreTap, 0.1},
                          {RectifierKind::Dual, 0.1},
                          {RectifierKind::HalfWave, 0.15}};
    for (const Case& c : cases) {
        const DcOutput out{12, 1, c.kind, kCapacitor};
        const AcWinding winding = acWindingByRatio(out, 0.7);
        const double capacitance = capacitorForRipple(out, 50, 10);
        const RectifierResult result =
            simulateRectifier(out, {winding.voltage, 12 * 0.05, 50}, 0.7, capacitance);
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_TRUE(result.settled);
        EXPECT_NEAR(result.meanDcVoltage, 12, 0.1 * 12);
        const double perDcAmpere = result.windingRmsCurrent / (result.meanDcVoltage / 12);
        EXPECT_NEAR(perDcAmpere, winding.current, c.currentTolerance * winding.current);
        EXPECT_LT(result.ripplePercent, 10);
    }
}

TEST(RatioSizing, CapacitorHoldsTheRippleOfTheLoadsChargeBetweenPulses) {
    // 1 A for 10 ms (full wave, 50 Hz) with 1.2 V of ripple on 12 V: 8333 uF; a half wave waits
    // twice as long.
    EXPECT_NEAR(capacitorForRipple({12, 1, RectifierKind::Bridge, kCapacitor}, 50, 10), 1 / 120.0,
                1e-12);
    EXPECT_NEAR(capacitorForRipple({12, 1, RectifierKind::CentreTap, kCapacitor}, 60, 5),
                1 / (2 * 60 * 0.6), 1e-12);
    EXPECT_NEAR(capacitorForRipple({15, 0.5, RectifierKind::Dual, kCapacitor}, 50, 10),
                0.5 / (100 * 1.5), 1e-12);
    EXPECT_NEAR(capacitorForRipple({5, 0.1, RectifierKind::HalfWave, kCapacitor}, 50, 10),
                0.1 / (50 * 0.5), 1e-12);
}

TEST(RatioSizing, RefusesOnlyAHalfWaveWithAChoke) {
    for (const RectifierKind kind : {RectifierKind::Bridge, RectifierKind::CentreTap,
                                     RectifierKind::HalfWave, RectifierKind::Dual}) {
        for (const RectifierFilter filter : {kCapacitor, kChoke}) {
            const DcOutput out{12, 1, kind, filter};
            const bool halfWave = kind == RectifierKind::HalfWave;
            if (halfWave && filter == kChoke) {
                EXPECT_EQ(rectifierRefusal(out), RectifierRefusal::HalfWaveWithChoke);
            } else {
                EXPECT_EQ(rectifierRefusal(out), std::nullopt);
            }
            EXPECT_EQ(premagnetisesCore(out), halfWave);
        }
    }
}

}  // namespace
}  // namespace trafo
