// Each rectifier kind against the charge balance of a stiff capacitor, and the ripple of a full
// wave against a half wave.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

constexpr double kPeak = 34;  // V, no-load emf of the winding (of one half for a centre tap)
constexpr double kDrop = 0.7;
constexpr double kLoad = 12;         // ohm
constexpr double kResistance = 0.6;  // ohm

struct Kind {
    RectifierKind kind;
    int drops;                  // in the conduction path
    int pulsesPerCycle;         // charging pulses
    int pulsesPerWindingCycle;  // pulses one winding (half) carries in a cycle
    double reverseOverEmf;      // the peak inverse voltage: the capacitor, plus this many crests
    double reverseOverDrop;     // and this many drops
};
constexpr Kind kKinds[] = {
    {RectifierKind::Bridge, 2, 2, 2, 0, 1},
    {RectifierKind::CentreTap, 1, 2, 1, 1, 0},
    {RectifierKind::Dual, 1, 2, 2, 1, 0},
    {RectifierKind::HalfWave, 1, 1, 1, 1, 0},
};

// A capacitor too large to move: the diodes conduct for a half angle a about the crest with
// cos a = (V + drops) / peak, and the charge of the pulses feeds the load:
//   (pulses / (2 pi)) (peak / Rs) 2 (sin a - a cos a) = V / RL.
// A pulse's square integrates to (peak / Rs)^2 [a (1 + 2 cos^2 a) - 3 sin a cos a].
struct StiffCapacitor {
    double voltage;
    double rmsCurrent;
    double peakCurrent;
};
StiffCapacitor solveStiffCapacitor(const Kind& kind) {
    const double drops = kind.drops * kDrop;
    const auto excess = [&](double a) {
        const double voltage = kPeak * std::cos(a) - drops;
        return kind.pulsesPerCycle / std::numbers::pi * (kPeak / kResistance) *
                   (std::sin(a) - a * std::cos(a)) -
               voltage / kLoad;
    };
    double low = 0;
    double high = std::acos(drops / kPeak);
    for (int step = 0; step < 200; ++step) {
        const double mid = (low + high) / 2;
        (excess(mid) > 0 ? high : low) = mid;
    }
    const double a = (low + high) / 2;
    const double pulseSquare =
        std::pow(kPeak / kResistance, 2) *
        (a * (1 + 2 * std::pow(std::cos(a), 2)) - 3 * std::sin(a) * std::cos(a));
    return {kPeak * std::cos(a) - drops,
            std::sqrt(kind.pulsesPerWindingCycle * pulseSquare / (2 * std::numbers::pi)),
            kPeak * (1 - std::cos(a)) / kResistance};
}

TEST(RectifierKinds, EachKindMeetsTheChargeBalanceOfAStiffCapacitor) {
    for (const Kind& kind : kKinds) {
        const StiffCapacitor expected = solveStiffCapacitor(kind);
        const DcOutput out{12, 1, kind.kind, RectifierFilter::Capacitor};
        const RectifierResult result =
            simulateRectifier(out, {kPeak / std::sqrt(2.0), kResistance, 50}, kDrop, 10);
        SCOPED_TRACE(static_cast<int>(kind.kind));
        ASSERT_TRUE(result.settled);
        EXPECT_NEAR(result.meanDcVoltage, expected.voltage, 2e-4 * expected.voltage);
        EXPECT_NEAR(result.windingRmsCurrent, expected.rmsCurrent, 2e-3 * expected.rmsCurrent);
        EXPECT_NEAR(result.windingPeakCurrent, expected.peakCurrent, 2e-3 * expected.peakCurrent);
        EXPECT_NEAR(result.diodePeakInverse,
                    expected.voltage + kind.reverseOverEmf * kPeak + kind.reverseOverDrop * kDrop,
                    0.01);
        EXPECT_DOUBLE_EQ(result.capacitorNoLoadVoltage, kPeak - kind.drops * kDrop);
    }
}

// The capacitor falls by the load's charge over C between pulses, I / (pulses f C) if the diodes
// took no time: the formula bounds the ripple from above. Without resistance they conduct for a
// few per cent of the time near the crest; a soft winding conducts much longer.
TEST(RectifierKinds, RippleIsTheLoadsChargeOverTheCapacitorBetweenPulses) {
    struct Case {
        RectifierKind kind;
        double resistance;
        double capacitance;
        double lowestShare;  // of I / (pulses f C)
    };
    const Case cases[] = {
        {RectifierKind::Bridge, 0, 0.1, 0.95},  {RectifierKind::HalfWave, 0, 0.1, 0.95},
        {RectifierKind::Bridge, 0, 0.01, 0.85}, {RectifierKind::HalfWave, 0, 0.01, 0.85},
        {RectifierKind::Bridge, 0.6, 0.1, 0.5}, {RectifierKind::HalfWave, 0.6, 0.1, 0.5},
    };
    for (const Case& c : cases) {
        const DcOutput out{12, 1, c.kind, RectifierFilter::Capacitor};
        const RectifierResult result = simulateRectifier(
            out, {kPeak / std::sqrt(2.0), c.resistance, 50}, kDrop, c.capacitance);
        const double pulses = c.kind == RectifierKind::HalfWave ? 1 : 2;
        const double formula = result.meanDcVoltage / kLoad / (pulses * 50 * c.capacitance);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " Rs " << c.resistance
                                        << " C " << c.capacitance);
        EXPECT_GT(result.ripplePeakToPeak, c.lowestShare * formula);
        EXPECT_LT(result.ripplePeakToPeak, formula);
    }
}

TEST(RectifierKinds, HalfWaveHoldsLessAndDrawsHarderPulsesThanFullWave) {
    const RectifierSource source{kPeak / std::sqrt(2.0), kResistance, 50};
    const RectifierResult full = simulateRectifier(
        {12, 1, RectifierKind::CentreTap, RectifierFilter::Capacitor}, source, kDrop, 4.7e-3);
    const RectifierResult half = simulateRectifier(
        {12, 1, RectifierKind::HalfWave, RectifierFilter::Capacitor}, source, kDrop, 4.7e-3);
    // The same diode path and the same winding: only the missing pulse differs.
    EXPECT_LT(half.meanDcVoltage, full.meanDcVoltage - 1);
    EXPECT_GT(half.ripplePeakToPeak, 1.8 * full.ripplePeakToPeak);
    EXPECT_GT(half.windingPeakCurrent, full.windingPeakCurrent);
    // Per ampere of DC, the half wave's single pulse is the harder one.
    EXPECT_GT(half.windingRmsCurrent / half.meanDcVoltage,
              1.1 * full.windingRmsCurrent / full.meanDcVoltage);
}

TEST(RectifierKinds, NothingConductsBelowTheDrops) {
    const RectifierResult result =
        simulateRectifier({12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor},
                          {1.3 / std::sqrt(2.0), 0.1, 50}, kDrop, 1e-3);
    EXPECT_TRUE(result.settled);
    EXPECT_EQ(result.meanDcVoltage, 0);
    EXPECT_EQ(result.windingRmsCurrent, 0);
    EXPECT_EQ(result.capacitorNoLoadVoltage, 0);
}

// A large capacitor on a light load moves by microvolts in a period wherever it starts: the run
// must still find where it settles, the same as with a capacitor a tenth the size.
TEST(RectifierKinds, LightLoadOnALargeCapacitorSettlesWhereASmallerOneDoes) {
    const DcOutput lightLoad{12, 1e-3, RectifierKind::Bridge, RectifierFilter::Capacitor};
    const RectifierSource source{24, 1, 50};
    const RectifierResult smaller = simulateRectifier(lightLoad, source, kDrop, 1);
    const RectifierResult larger = simulateRectifier(lightLoad, source, kDrop, 10);
    ASSERT_TRUE(smaller.settled);
    ASSERT_TRUE(larger.settled);
    EXPECT_NEAR(larger.meanDcVoltage, smaller.meanDcVoltage, 1e-4);
    // Well below the no-load peak: the winding's resistance takes its share at the crest.
    EXPECT_LT(larger.meanDcVoltage, larger.capacitorNoLoadVoltage - 0.05);
}

TEST(RectifierKinds, WhatCannotBeSimulatedIsNotSettled) {
    struct Case {
        DcOutput out;
        RectifierSource source;
        double capacitance;
    };
    const DcOutput bridge{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor};
    const RectifierSource winding{24, 0.5, 50};
    const Case cases[] = {
        {bridge, winding, 0},
        {bridge, winding, -1e-3},
        {{0, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}, winding, 1e-3},
        {{12, -1, RectifierKind::Bridge, RectifierFilter::Capacitor}, winding, 1e-3},
        {bridge, {24, -0.5, 50}, 1e-3},
        {bridge, {24, 0.5, 0}, 1e-3},
        {bridge, {std::nan(""), 0.5, 50}, 1e-3},
    };
    for (const Case& c : cases) {
        const RectifierResult result = simulateRectifier(c.out, c.source, kDrop, c.capacitance);
        EXPECT_FALSE(result.settled);
        EXPECT_EQ(result.meanDcVoltage, 0);
        EXPECT_EQ(result.windingRmsCurrent, 0);
    }
}

}  // namespace
}  // namespace trafo
