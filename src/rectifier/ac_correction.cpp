// The AC winding corrected from the simulated mean DC, between design passes.
#include <algorithm>
#include <cmath>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

// A choke input holds the mean of the rectified sine, about 0.9 of the no-load rms, less the
// diodes and the winding's resistance carrying the DC current.
constexpr double kChokeDcPerRms = 0.9;

// The secant stops when the mean is this part of the asked voltage off, or after so many runs.
constexpr double kMeanAccuracy = 1e-5;
constexpr int kMaxSecantRuns = 8;
// The search keeps within this factor of the voltage it starts from, either way.
constexpr double kReach = 2;

// The winding's resistance: `fixed` plus `perVolt` for each volt of no-load rms.
struct Resistance {
    double fixed;
    double perVolt;
    double at(double rms) const { return fixed + perVolt * rms; }
};

// The no-load rms found, and whether its mean DC is the asked one: a winding whose resistance grows
// fast enough with its voltage never gets there, and the search stops at its bound.
struct Found {
    double rms;
    bool reached;
};

// `startMean`, when given, is the mean DC already simulated at the start.
Found rmsForMeanDc(const DcOutput& out, Resistance resistance, double mainsFrequency,
                   double diodeDrop, double capacitance, double startRms,
                   const double* startMean = nullptr) {
    const double drops = diodesInConductionPath(out.kind) * diodeDrop;
    double x0 = startRms > 0 ? startRms : (out.voltage + drops) / std::sqrt(2.0);
    const double lowest = x0 / kReach;
    const double highest = x0 * kReach;
    if (out.filter == RectifierFilter::Choke) {
        const double perVolt = kChokeDcPerRms - out.current * resistance.perVolt;
        const double rms = (out.voltage + drops + out.current * resistance.fixed) / perVolt;
        if (perVolt > 0 && rms >= lowest && rms <= highest) return {rms, true};
        return {perVolt > 0 && rms < lowest ? lowest : highest, false};
    }
    const auto offBy = [&](double rms) {
        return simulateRectifier(out, {rms, resistance.at(rms), mainsFrequency}, diodeDrop,
                                 capacitance)
                   .meanDcVoltage -
               out.voltage;
    };
    const auto near = [&](double off) { return std::abs(off) <= kMeanAccuracy * out.voltage; };
    double f0 = startMean != nullptr ? *startMean - out.voltage : offBy(x0);
    if (near(f0)) return {x0, true};
    // The mean DC is nearly proportional to the peak above the drops: the first guess scales that.
    const double above = std::sqrt(2.0) * x0 - drops;
    const double mean0 = f0 + out.voltage;
    double x1 = mean0 > 0 && above > 0 ? (drops + above * out.voltage / mean0) / std::sqrt(2.0)
                                       : (f0 < 0 ? highest : lowest);
    for (int run = 0; run < kMaxSecantRuns; ++run) {
        x1 = std::clamp(x1, lowest, highest);
        const double f1 = offBy(x1);
        if (near(f1)) return {x1, true};
        // At a bound with the asked mean still beyond it.
        if ((x1 == highest && f1 < 0) || (x1 == lowest && f1 > 0) || f1 == f0) {
            return {x1, false};
        }
        const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
        x0 = x1;
        f0 = f1;
        x1 = x2;
    }
    return {x1, false};
}

}  // namespace

double noLoadRmsForMeanDc(const DcOutput& out, double resistance, double mainsFrequency,
                          double diodeDrop, double capacitance, double startRms) {
    return rmsForMeanDc(out, {resistance, 0}, mainsFrequency, diodeDrop, capacitance, startRms).rms;
}

AcCorrection correctAcWinding(const DcOutput& out, double askedRms, const RectifierSource& designed,
                              double diodeDrop, double capacitance, const AcCorrection* previous) {
    AcCorrection correction{};
    correction.askedRms = askedRms;
    correction.designed = designed;
    if (out.filter == RectifierFilter::Choke) {
        const double drops = diodesInConductionPath(out.kind) * diodeDrop;
        correction.meanDcVoltage =
            kChokeDcPerRms * designed.noLoadRms - drops - out.current * designed.resistance;
        correction.settled = true;
    } else {
        correction.simulated = simulateRectifier(out, designed, diodeDrop, capacitance);
        correction.meanDcVoltage = correction.simulated.meanDcVoltage;
        correction.settled = correction.simulated.settled;
    }
    if (!(designed.noLoadRms > 0)) {
        const Found found = rmsForMeanDc(out, {designed.resistance, 0}, designed.mainsFrequency,
                                         diodeDrop, capacitance, 0);
        correction.noLoadRms = found.rms;
        correction.reached = found.reached;
        correction.nextAskedRms = found.rms;
        return correction;
    }
    // The wire was chosen by the current: more turns, more resistance in proportion. Two passes
    // tell how the resistance moved with the no-load voltage: a line through both.
    Resistance resistance{0, designed.resistance / designed.noLoadRms};
    if (previous != nullptr && previous->designed.noLoadRms != designed.noLoadRms) {
        const double perVolt = (designed.resistance - previous->designed.resistance) /
                               (designed.noLoadRms - previous->designed.noLoadRms);
        if (perVolt >= 0) {
            resistance = {designed.resistance - perVolt * designed.noLoadRms, perVolt};
        }
    }
    // The line passes through the winding as designed, whose mean is known.
    const Found found = rmsForMeanDc(out, resistance, designed.mainsFrequency, diodeDrop,
                                     capacitance, designed.noLoadRms, &correction.meanDcVoltage);
    correction.noLoadRms = found.rms;
    correction.reached = found.reached;
    correction.nextAskedRms = askedRms * correction.noLoadRms / designed.noLoadRms;
    return correction;
}

}  // namespace trafo
