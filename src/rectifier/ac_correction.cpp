// The AC winding corrected from the simulated mean DC, between design passes.
#include <cmath>

#include "rectifier/rectifier.h"

namespace trafo {
namespace {

// A choke input holds the mean of the rectified sine, about 0.9 of the no-load rms, less the
// diodes and the winding's resistance carrying the DC current.
constexpr double kChokeDcPerRms = 0.9;

double chokeMeanDc(const DcOutput& out, double noLoadRms, double resistance, double drops) {
    return kChokeDcPerRms * noLoadRms - drops - out.current * resistance;
}

// The secant stops when the mean is this part of the asked voltage off, or after so many runs.
constexpr double kMeanAccuracy = 1e-5;
constexpr int kMaxSecantRuns = 8;

}  // namespace

double noLoadRmsForMeanDc(const DcOutput& out, double resistance, double mainsFrequency,
                          double diodeDrop, double capacitance, double startRms) {
    const double drops = diodesInConductionPath(out.kind) * diodeDrop;
    if (out.filter == RectifierFilter::Choke) {
        return (out.voltage + drops + out.current * resistance) / kChokeDcPerRms;
    }
    const auto offBy = [&](double rms) {
        return simulateRectifier(out, {rms, resistance, mainsFrequency}, diodeDrop, capacitance)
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

AcCorrection correctAcWinding(const DcOutput& out, double askedRms, const RectifierSource& designed,
                              double diodeDrop, double capacitance) {
    AcCorrection correction{};
    if (out.filter == RectifierFilter::Choke) {
        const double drops = diodesInConductionPath(out.kind) * diodeDrop;
        correction.meanDcVoltage = chokeMeanDc(out, designed.noLoadRms, designed.resistance, drops);
        correction.settled = true;
    } else {
        const RectifierResult now = simulateRectifier(out, designed, diodeDrop, capacitance);
        correction.meanDcVoltage = now.meanDcVoltage;
        correction.settled = now.settled;
    }
    correction.noLoadRms = noLoadRmsForMeanDc(out, designed.resistance, designed.mainsFrequency,
                                              diodeDrop, capacitance, designed.noLoadRms);
    correction.nextAskedRms = designed.noLoadRms > 0
                                  ? askedRms * correction.noLoadRms / designed.noLoadRms
                                  : correction.noLoadRms;
    return correction;
}

}  // namespace trafo
