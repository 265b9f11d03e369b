// A DC output through a rectifier: the AC winding it needs, its reservoir capacitor and the
// simulation of the capacitor-input rectifier on the winding a design gives. Pure calculation.
#pragma once

#include <optional>

namespace trafo {

enum class RectifierKind { Bridge, CentreTap, HalfWave, Dual };
enum class RectifierFilter { Capacitor, Choke };

// What the user asked for one DC output.
struct DcOutput {
    double voltage =
        0;  // V, mean DC at the load at full load and nominal mains (each rail for Dual)
    double current = 0;  // A, DC load current (each rail for Dual)
    RectifierKind kind = RectifierKind::Bridge;
    RectifierFilter filter = RectifierFilter::Capacitor;
};

// Why a DC output cannot be built; the command line words it.
enum class RectifierRefusal {
    HalfWaveWithChoke,  // a half-wave rectifier cannot feed a choke input
};
std::optional<RectifierRefusal> rectifierRefusal(const DcOutput& out);

// Whether the winding carries the DC load current one way only (a half-wave rectifier), so that
// it premagnetises the core.
bool premagnetisesCore(const DcOutput& out);

// The diode drops in the conduction path: two for a bridge, one otherwise (for Dual, one per rail).
int diodesInConductionPath(RectifierKind kind);

// The AC winding sized from published ratios: for CentreTap and Dual the winding is centre-tapped
// and `voltage` is each half's rms, `current` each half's rms current.
struct AcWinding {
    double voltage;
    double current;
};
AcWinding acWindingByRatio(const DcOutput& out, double diodeDrop);

// The reservoir capacitor (farads) for a peak-to-peak ripple of `ripplePercent` of the DC voltage.
double capacitorForRipple(const DcOutput& out, double mainsFrequency, double ripplePercent);

// The winding as the rectifier sees it (for CentreTap/Dual: one half). noLoadRms at the mains
// voltage being simulated; resistance = the winding's own plus the primary's referred to it.
struct RectifierSource {
    double noLoadRms;
    double resistance;
    double mainsFrequency;
};

struct RectifierResult {
    double meanDcVoltage;           // V at the load
    double ripplePeakToPeak;        // V
    double ripplePercent;           // of the mean
    double windingRmsCurrent;       // A, in the winding (one half for CentreTap/Dual)
    double windingPeakCurrent;      // A
    double diodePeakInverse;        // V
    double diodePeakCurrent;        // A
    double capacitorNoLoadVoltage;  // V, the no-load peak on the capacitor (at this source)
    bool settled;                   // false when the run did not reach a steady state
};
// Capacitor input, resistive load R = out.voltage / out.current, simulated over mains cycles until
// settled. Leakage inductance neglected.
RectifierResult simulateRectifier(const DcOutput& out, const RectifierSource& source,
                                  double diodeDrop, double capacitance);

// The no-load rms at which a winding of `resistance` gives the asked mean DC at full load
// (capacitor input; a secant on the simulated mean, from `startRms`). Choke input: the published
// ratio.
double noLoadRmsForMeanDc(const DcOutput& out, double resistance, double mainsFrequency,
                          double diodeDrop, double capacitance, double startRms);

// One correction of the AC winding between design passes. The pass was asked for `askedRms` and
// gave a winding of `designed` (its no-load rms and resistance); the next pass is asked for
// `nextAskedRms`, the asked voltage scaled as the no-load rms must be, so that the simulated mean
// DC comes out as asked. The caller sizes the winding by ratio first, runs the pass, then one or
// two corrections, each followed by the pass again, stopping when `meanDcVoltage` is near enough.
struct AcCorrection {
    double nextAskedRms;   // V, the AC voltage to ask of the next pass
    double noLoadRms;      // V, the no-load rms that gives the asked mean DC
    double meanDcVoltage;  // V, the mean DC of the winding as designed (before this correction)
    bool settled;          // the simulation of the winding as designed settled
};
AcCorrection correctAcWinding(const DcOutput& out, double askedRms, const RectifierSource& designed,
                              double diodeDrop, double capacitance);

}  // namespace trafo
