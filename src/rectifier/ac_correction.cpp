// The AC winding corrected from the simulated mean DC, between design passes.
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

// The winding's resistance: `fixed` plus `perVolt` for each volt of no-load rms.
struct Resistance {
    double fixed;
    double perVolt;
    double at(double rms) const { return fixed + perVolt * rms; }
};

double rmsForMeanDc(const DcOutput& out, Resistance resistance, double mainsFrequency,
                    double diodeDrop, double capacitance, double startRms) {
    const double drops = diodesInConductionPath(out.kind) * diodeDrop;
    if (out.filter == RectifierFilter::Choke) {
        return (out.voltage + drops + out.current * resistance.fixed) /
               (kChokeDcPerRms - out.current * resistance.perVolt);
    }
    const auto offBy = [&](double rms) {
        return simulateRectifier(out, {rms, resistance.at(rms), mainsFrequency}, diodeDrop,
                                 capacitance)
                   .meanDcVoltage -
               out.voltage;
    };
    // The mean DC is nearly proportional to the peak above the drops: the first guess scales that.
    double x0 = startRms > 0 ? startRms : (out.voltage + drops) / std::sqrt(2.0);
    double f0 = offBy(x0);
    const double above = std::sqrt(2.0) * x0 - drops;
    const double mean0 = f0 + out.voltage;
    double x1 =
        mean0 > 0 && above > 0 ? (drops + above * out.voltage / mean0) / std::sqrt(2.0) : 2 * x0;
    for (int run = 0; run < kMaxSecantRuns; ++run) {
        const double f1 = offBy(x1);
        if (std::abs(f1) <= kMeanAccuracy * out.voltage || f1 == f0) return x1;
        const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
        x0 = x1;
        f0 = f1;
        x1 = x2 > 0 ? x2 : x1 / 2;
    }
    return x1;
}

}  // namespace

double noLoadRmsForMeanDc(const DcOutput& out, double resistance, double mainsFrequency,
                          double diodeDrop, double capacitance, double startRms) {
    return rmsForMeanDc(out, {resistance, 0}, mainsFrequency, diodeDrop, capacitance, startRms);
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
        const RectifierResult now = simulateRectifier(out, designed, diodeDrop, capacitance);
        correction.meanDcVoltage = now.meanDcVoltage;
        correction.settled = now.settled;
    }
    if (!(designed.noLoadRms > 0)) {
        correction.noLoadRms = noLoadRmsForMeanDc(out, designed.resistance, designed.mainsFrequency,
                                                  diodeDrop, capacitance, 0);
        correction.nextAskedRms = correction.noLoadRms;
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
    correction.noLoadRms = rmsForMeanDc(out, resistance, designed.mainsFrequency, diodeDrop,
                                        capacitance, designed.noLoadRms);
    correction.nextAskedRms = askedRms * correction.noLoadRms / designed.noLoadRms;
    return correction;
}

}  // namespace trafo
