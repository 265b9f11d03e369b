// The capacitor-input rectifier stepped through the mains cycle until it settles.
//
// The winding is an emf e = sqrt 2 U sin(wt) behind its resistance Rs (leakage inductance
// neglected); the diodes are ideal switches with a fixed forward drop; the load is the resistance
// that draws the asked current at the asked voltage. While the diodes conduct, the capacitor obeys
//   C dv/dt = (e - drops - v) / Rs - v / RL,
// a linear equation whose solution for a sine is exact: the forced part K sin(wt - phi) + D and a
// decay with tau = C Rs / (1 + Rs / RL); while they do not, v decays with RL C. Each step takes
// the larger of the two, which is the conducting branch exactly when the diodes pass charge into
// the capacitor, so only the switching instants fall on the step grid.
//
// A full-wave rectifier repeats every half cycle and is stepped half a cycle at a time; a half-wave
// one a whole cycle. The start of each period is extrapolated from the last three (Aitken), so a
// slow charge through a soft winding needs a few periods rather than hundreds.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

// Steps in one period. Enough for the rms current within 0.1 % on the published bridge figures.
constexpr int kSteps = 512;
// The run stops when the period's mean DC moves by less than this part of itself, and gives up
// (not settled) after this many mains cycles.
constexpr double kSettledPart = 1e-7;
constexpr int kMaxCycles = 400;

struct UnitSine {
    std::array<double, kSteps + 1> sine;
    std::array<double, kSteps + 1> cosine;
};

// sin and cos over one period: [0, pi] for a full wave, [0, 2 pi] for a half wave.
UnitSine unitSineOver(double span) {
    UnitSine table{};
    for (int k = 0; k <= kSteps; ++k) {
        const double angle = span * k / kSteps;
        table.sine[k] = std::sin(angle);
        table.cosine[k] = std::cos(angle);
    }
    return table;
}

const UnitSine& unitSine(bool fullWave) {
    static const UnitSine halfCycle = unitSineOver(std::numbers::pi);
    static const UnitSine wholeCycle = unitSineOver(2 * std::numbers::pi);
    return fullWave ? halfCycle : wholeCycle;
}

struct PeriodFigures {
    double end;           // V on the capacitor at the end of the period
    double mean;          // V
    double minimum;       // V
    double maximum;       // V
    double sumOfSquares;  // of the diode current over the steps, A^2
    double peakCurrent;   // A
    double reverse;       // V, the largest of the reverse-voltage figure of the period
};

struct Circuit {
    double peak;                            // V, the winding's no-load peak emf
    double drops;                           // V in the conduction path
    double loadConductance;                 // S
    double capacitance;                     // F
    double step;                            // s
    double decay;                           // while the diodes are off
    double chargeDecay;                     // while they conduct
    std::array<double, kSteps + 1> forced;  // V, the conducting solution's forced part
    const UnitSine* unit;
    RectifierKind kind;
};

PeriodFigures runPeriod(const Circuit& c, double start) {
    PeriodFigures figures{start, 0, start, start, 0, 0, 0};
    double v = start;
    double sum = 0;
    const double loadPerStep = c.step * c.loadConductance / 2;
    for (int k = 0; k < kSteps; ++k) {
        const double off = v * c.decay;
        const double on = c.forced[k + 1] + (v - c.forced[k]) * c.chargeDecay;
        double next = off;
        if (on > off) {
            next = on;
            // The charge the diodes passed in the step: the capacitor's gain and the load's draw.
            const double current = (c.capacitance * (next - v) + loadPerStep * (v + next)) / c.step;
            figures.sumOfSquares += current * current;
            figures.peakCurrent = std::max(figures.peakCurrent, current);
        }
        sum += v + next;
        v = next;
        figures.minimum = std::min(figures.minimum, v);
        figures.maximum = std::max(figures.maximum, v);
        const double emf = c.peak * c.unit->sine[k + 1];
        // The off diode of a bridge sees the capacitor and one drop; the other half's diode of a
        // centre-tapped winding the capacitor and that half's emf (the resistive drop, which only
        // lowers it, left out); a half-wave diode the capacitor and the emf in the reverse half.
        const double reverse = c.kind == RectifierKind::Bridge     ? v + c.drops
                               : c.kind == RectifierKind::HalfWave ? v - emf
                                                                   : v + emf;
        figures.reverse = std::max(figures.reverse, reverse);
    }
    figures.end = v;
    figures.mean = sum / (2 * kSteps);
    return figures;
}

RectifierResult unsettled() {
    return {0, 0, 0, 0, 0, 0, 0, 0, false};
}

}  // namespace

RectifierResult simulateRectifier(const DcOutput& out, const RectifierSource& source,
                                  double diodeDrop, double capacitance) {
    if (!(out.voltage > 0) || !(out.current >= 0) || !(source.noLoadRms >= 0) ||
        !(source.resistance >= 0) || !(source.mainsFrequency > 0) || !(capacitance > 0) ||
        !(diodeDrop >= 0)) {
        return unsettled();
    }
    const bool fullWave = out.kind != RectifierKind::HalfWave;
    const int periodsPerCycle = fullWave ? 2 : 1;
    const double omega = 2 * std::numbers::pi * source.mainsFrequency;
    const double period = 1 / (source.mainsFrequency * periodsPerCycle);

    Circuit c{};
    c.peak = std::sqrt(2.0) * source.noLoadRms;
    c.drops = diodesInConductionPath(out.kind) * diodeDrop;
    c.loadConductance = out.current / out.voltage;
    c.capacitance = capacitance;
    c.step = period / kSteps;
    c.decay = std::exp(-c.step * c.loadConductance / capacitance);
    c.unit = &unitSine(fullWave);
    c.kind = out.kind;

    const double rs = source.resistance;
    const double beta = 1 + rs * c.loadConductance;
    const double wcr = omega * capacitance * rs;
    c.chargeDecay = rs > 0 ? std::exp(-c.step * beta / (capacitance * rs)) : 0;
    const double amplitude = c.peak / std::hypot(beta, wcr);
    const double lag = std::atan2(wcr, beta);
    const double cosLag = std::cos(lag);
    const double sinLag = std::sin(lag);
    for (int k = 0; k <= kSteps; ++k) {
        c.forced[k] =
            amplitude * (c.unit->sine[k] * cosLag - c.unit->cosine[k] * sinLag) - c.drops / beta;
    }

    RectifierResult result{};
    const double noLoadPeak = std::max(0.0, c.peak - c.drops);
    result.capacitorNoLoadVoltage = noLoadPeak;

    // From the no-load peak less the load's decay over half a period, about where the capacitor
    // stands when the emf passes zero.
    double start = noLoadPeak * std::exp(-period * c.loadConductance / (2 * capacitance));
    double starts[3];
    int known = 0;
    double previousMean = -1;
    PeriodFigures figures{};
    bool settled = false;
    for (int run = 0; run < kMaxCycles * periodsPerCycle; ++run) {
        figures = runPeriod(c, start);
        if (std::abs(figures.mean - previousMean) <= kSettledPart * figures.mean) {
            settled = true;
            break;
        }
        previousMean = figures.mean;
        if (known == 0) starts[known++] = start;
        starts[known++] = figures.end;
        start = figures.end;
        if (known == 3) {
            const double first = starts[1] - starts[0];
            const double second = starts[2] - starts[1];
            const double ratio = first != 0 ? second / first : 0;
            if (ratio > 0 && ratio < 1) {
                start = std::clamp(starts[2] + second * ratio / (1 - ratio), 0.0, noLoadPeak);
            }
            known = 0;
        }
    }

    const double pulseRms = std::sqrt(figures.sumOfSquares / kSteps);
    result.meanDcVoltage = figures.mean;
    result.ripplePeakToPeak = figures.maximum - figures.minimum;
    result.ripplePercent = figures.mean > 0 ? 100 * result.ripplePeakToPeak / figures.mean : 0;
    // Each half of a centre-tapped winding carries every other pulse; a bridge's winding and each
    // half of a dual one (positive rail's pulse, then the negative rail's) every pulse.
    result.windingRmsCurrent =
        out.kind == RectifierKind::CentreTap ? pulseRms / std::sqrt(2.0) : pulseRms;
    result.windingPeakCurrent = figures.peakCurrent;
    result.diodePeakCurrent = figures.peakCurrent;
    result.diodePeakInverse = figures.reverse;
    result.settled = settled;
    return result;
}

}  // namespace trafo
