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
// one a whole cycle. A period maps the capacitor's voltage at its start to the one at its end, and
// the run carries the map's slope along; each period starts where a Newton step on that map puts
// the steady state (kept inside the bracket the earlier periods gave, else halving it), so a slow
// charge through a soft winding settles in a few periods rather than hundreds.
//
// A dual rectifier is simulated as each rail being a centre-tap full wave of one half: the halves'
// currents meet in the primary's share of the resistance, which is taken as each half's own.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

// Steps in one period: the rms currents of the published bridge figures move by less than 0.05 %
// from here to sixteen times as many.
constexpr int kSteps = 256;
// The run stops when the period's start, and so its mean DC, stands nearer the steady state than
// this part of the mean, and gives up (not settled) after this many mains cycles.
constexpr double kSettledPart = 1e-7;
constexpr int kMaxCycles = 400;

using Samples = std::array<double, kSteps + 1>;

struct UnitSine {
    Samples sine;
    Samples cosine;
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

struct Circuit {
    double loadConductance;  // S
    double capacitance;      // F
    double step;             // s
    double decay;            // of the capacitor's voltage over a step while the diodes are off
    double chargeDecay;      // of its departure from the forced part while they conduct
    Samples forced;          // V, the conducting solution's forced part
    Samples emfOverDrops;    // V, the emf less the drops in the conduction path
    // The reverse voltage on a diode that is off: the capacitor's voltage, plus this share of the
    // emf, plus the offset.
    double reverseEmfShare;
    double reverseOffset;
};

struct PeriodFigures {
    double end;           // V on the capacitor at the end of the period
    double slope;         // of the end over the start
    double mean;          // V
    double minimum;       // V
    double maximum;       // V
    double sumOfSquares;  // of the diode current over the steps, A^2
    double peakCurrent;   // A
    double reverse;       // V, the largest reverse voltage on a diode
};

PeriodFigures runPeriod(const Circuit& c, double start) {
    PeriodFigures figures{start, 1, 0, start, start, 0, 0, 0};
    double v = start;
    double sum = 0;
    bool conducting = false;
    const double loadPerStep = c.step * c.loadConductance / 2;
    for (int k = 0; k < kSteps; ++k) {
        const double off = v * c.decay;
        const double on = c.forced[k + 1] + (v - c.forced[k]) * c.chargeDecay;
        double next = off;
        if (on > off) {
            next = on;
            figures.slope *= c.chargeDecay;
            if (!conducting) {
                // The lowest point is where the emf overtakes the capacitor, inside the step.
                const double before = c.emfOverDrops[k] - v;
                const double after = c.emfOverDrops[k + 1] - off;
                if (before < 0 && after > 0) {
                    figures.minimum =
                        std::min(figures.minimum, v + (off - v) * before / (before - after));
                }
                conducting = true;
            }
            // The charge the diodes passed in the step: the capacitor's gain and the load's draw.
            const double current = (c.capacitance * (next - v) + loadPerStep * (v + next)) / c.step;
            figures.sumOfSquares += current * current;
            figures.peakCurrent = std::max(figures.peakCurrent, current);
        } else {
            figures.slope *= c.decay;
            conducting = false;
        }
        sum += v + next;
        v = next;
        figures.minimum = std::min(figures.minimum, v);
        figures.maximum = std::max(figures.maximum, v);
        figures.reverse = std::max(figures.reverse,
                                   v + c.reverseEmfShare * c.emfOverDrops[k + 1] + c.reverseOffset);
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
    const UnitSine& unit = unitSine(fullWave);
    const double peak = std::sqrt(2.0) * source.noLoadRms;
    const double drops = diodesInConductionPath(out.kind) * diodeDrop;

    Circuit c{};
    c.loadConductance = out.current / out.voltage;
    c.capacitance = capacitance;
    c.step = period / kSteps;
    c.decay = std::exp(-c.step * c.loadConductance / capacitance);

    const double rs = source.resistance;
    const double beta = 1 + rs * c.loadConductance;
    const double wcr = omega * capacitance * rs;
    c.chargeDecay = rs > 0 ? std::exp(-c.step * beta / (capacitance * rs)) : 0;
    const double amplitude = peak / std::hypot(beta, wcr);
    const double lag = std::atan2(wcr, beta);
    const double cosLag = std::cos(lag);
    const double sinLag = std::sin(lag);
    for (int k = 0; k <= kSteps; ++k) {
        c.forced[k] = amplitude * (unit.sine[k] * cosLag - unit.cosine[k] * sinLag) - drops / beta;
        c.emfOverDrops[k] = peak * unit.sine[k] - drops;
    }
    // The off diode of a bridge sees the capacitor and one drop; the other half's diode of a
    // centre-tapped winding the capacitor and that half's emf (less the resistive drop, which only
    // lowers it); a half-wave diode the capacitor and the emf of the reverse half cycle.
    switch (out.kind) {
        case RectifierKind::Bridge:
            c.reverseEmfShare = 0;
            c.reverseOffset = diodeDrop;
            break;
        case RectifierKind::HalfWave:
            c.reverseEmfShare = -1;
            c.reverseOffset = -drops;
            break;
        case RectifierKind::CentreTap:
        case RectifierKind::Dual:
            c.reverseEmfShare = 1;
            c.reverseOffset = drops;
            break;
    }

    const double noLoadPeak = std::max(0.0, peak - drops);
    // An empty capacitor charges and one at the no-load peak discharges: the steady state lies
    // between. The first period starts from the no-load peak less the load's decay over half a
    // period, about where the capacitor stands when the emf passes zero.
    double below = 0;
    double above = noLoadPeak;
    double start = noLoadPeak * std::exp(-period * c.loadConductance / (2 * capacitance));
    PeriodFigures figures{};
    bool settled = false;
    for (int run = 0; run < kMaxCycles * periodsPerCycle; ++run) {
        figures = runPeriod(c, start);
        const double gain = figures.end - start;
        // The distance to the steady state is the gain over one less the slope, not the gain: a
        // large capacitor on a light load moves little in a period wherever it starts.
        const double step = gain == 0 ? 0 : gain / (1 - figures.slope);
        if (std::abs(step) <= kSettledPart * figures.mean) {
            settled = true;
            break;
        }
        if (gain > 0) {
            below = std::max(below, start);
        } else {
            above = std::min(above, start);
        }
        const double newton = start + step;
        start = newton > below && newton < above ? newton : (below + above) / 2;
    }

    const double pulseRms = std::sqrt(figures.sumOfSquares / kSteps);
    RectifierResult result{};
    result.meanDcVoltage = figures.mean;
    result.ripplePeakToPeak = figures.maximum - figures.minimum;
    result.ripplePercent = figures.mean > 0 ? 100 * result.ripplePeakToPeak / figures.mean : 0;
    // Each half of a centre-tapped winding carries every other pulse; a bridge's winding and each
    // half of a dual one (the positive rail's pulse, then the negative rail's) every pulse.
    result.windingRmsCurrent =
        out.kind == RectifierKind::CentreTap ? pulseRms / std::sqrt(2.0) : pulseRms;
    result.windingPeakCurrent = figures.peakCurrent;
    result.diodePeakCurrent = figures.peakCurrent;
    result.diodePeakInverse = figures.reverse;
    result.capacitorNoLoadVoltage = noLoadPeak;
    result.settled = settled;
    return result;
}

}  // namespace trafo
