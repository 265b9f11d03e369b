// The AC winding of a DC output from published ratios, its reservoir capacitor and its refusals.
#include <cmath>
#include <optional>

#include "rectifier/rectifier.h"

namespace trafo {

std::optional<RectifierRefusal> rectifierRefusal(const DcOutput& out) {
    if (out.kind == RectifierKind::HalfWave && out.filter == RectifierFilter::Choke) {
        return RectifierRefusal::HalfWaveWithChoke;
    }
    return std::nullopt;
}

bool premagnetisesCore(const DcOutput& out) {
    return out.kind == RectifierKind::HalfWave;
}

int diodesInConductionPath(RectifierKind kind) {
    return kind == RectifierKind::Bridge ? 2 : 1;
}

namespace {

// A toroid maker's rules of thumb for a capacitor input (its +1 V and +2 V are the diode drops):
// a bridge 0.8 (U + 2 drops) at 1.8 I; a half wave 0.88 (U + drop) at 2.6 I; a centre-tapped
// winding 1.7 (U + drop) in all, so 0.85 (U + drop) each half.
constexpr double kBridgeCapacitorVoltage = 0.8;
constexpr double kBridgeCapacitorCurrent = 1.8;
constexpr double kHalfWaveCapacitorVoltage = 0.88;
constexpr double kHalfWaveCapacitorCurrent = 2.6;
constexpr double kCentreTapCapacitorVoltagePerHalf = 1.7 / 2;
// A choke input holds the mean of the rectified sine, about 0.9 of the rms, and draws about 1.06
// times the DC current through the winding (a square wave with the choke's ripple on it).
constexpr double kChokeDcPerRms = 0.9;
constexpr double kChokeCurrent = 1.06;

}  // namespace

AcWinding acWindingByRatio(const DcOutput& out, double diodeDrop) {
    const double drops = diodesInConductionPath(out.kind) * diodeDrop;
    const double atDiodes = out.voltage + drops;
    if (out.filter == RectifierFilter::Choke) {
        switch (out.kind) {
            case RectifierKind::Bridge:
            // Each half of a dual winding feeds one rail in one half cycle and the other in the
            // next: it carries the full current both ways, as a bridge's winding does.
            case RectifierKind::Dual:
                return {atDiodes / kChokeDcPerRms, kChokeCurrent * out.current};
            // Each half carries the DC current for half the cycle: I / sqrt 2.
            case RectifierKind::CentreTap:
                return {atDiodes / kChokeDcPerRms, out.current / std::sqrt(2.0)};
            case RectifierKind::HalfWave:
                return {0, 0};
        }
    }
    switch (out.kind) {
        case RectifierKind::Bridge:
            return {kBridgeCapacitorVoltage * atDiodes, kBridgeCapacitorCurrent * out.current};
        case RectifierKind::HalfWave:
            return {kHalfWaveCapacitorVoltage * atDiodes, kHalfWaveCapacitorCurrent * out.current};
        // Each half of a centre-tapped winding carries every other charging pulse of a bridge's
        // winding, so its rms current is the bridge's over sqrt 2.
        case RectifierKind::CentreTap:
            return {kCentreTapCapacitorVoltagePerHalf * atDiodes,
                    kBridgeCapacitorCurrent * out.current / std::sqrt(2.0)};
        // Each half feeds the positive rail's pulse in one half cycle and the negative rail's in
        // the next: the pulses of a bridge's winding for one rail's load.
        case RectifierKind::Dual:
            return {kCentreTapCapacitorVoltagePerHalf * atDiodes,
                    kBridgeCapacitorCurrent * out.current};
    }
    return {0, 0};
}

double capacitorForRipple(const DcOutput& out, double mainsFrequency, double ripplePercent) {
    const double pulsesPerCycle = out.kind == RectifierKind::HalfWave ? 1 : 2;
    const double ripple = out.voltage * ripplePercent / 100;
    return out.current / (pulsesPerCycle * mainsFrequency * ripple);
}

}  // namespace trafo
