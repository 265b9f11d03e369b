// A DC output through a rectifier: the AC winding it needs, its reservoir capacitor and the
// simulation of the capacitor-input rectifier on the winding a design gives. Pure calculation.
#pragma once

#include <optional>

namespace trafo {

enum class RectifierKind { Bridge, CentreTap, HalfWave, Dual };
enum class RectifierFilter { Capacitor, Choke };

// What the user asked for one DC output: the mean DC voltage at the load at full load and nominal
// mains, and the DC load current (each rail's for Dual).
struct DcOutput {
    double voltage = 0;  // V
    double current = 0;  // A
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
// and `voltage` is each half's rms, `current` each half's rms current. A refused output (see
// rectifierRefusal) gets zeros.
struct AcWinding {
    double voltage;
    double current;
};
AcWinding acWindingByRatio(const DcOutput& out, double diodeDrop);

// The reservoir capacitor (farads) for a peak-to-peak ripple of `ripplePercent` (above 0) of the DC
// voltage: each rail's for Dual.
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
// Capacitor input (whatever out.filter says), resistive load R = out.voltage / out.current,
// simulated over mains cycles until settled. Leakage inductance neglected. A dual rectifier is
// simulated as each rail being a centre-tap full wave of one half. The peak inverse voltage of a
// centre-tapped winding's diodes leaves out the resistive drop, so it errs high. Inputs that
// describe no circuit (a voltage, capacitance or frequency not above 0, a negative current,
// resistance or drop) give zeros, not settled.
RectifierResult simulateRectifier(const DcOutput& out, const RectifierSource& source,
                                  double diodeDrop, double capacitance);

// The no-load rms at which a winding of `resistance` gives the asked mean DC at full load
// (capacitor input; a secant on the simulated mean, from `startRms`, or from the drops' own rms
// when it is 0). Choke input: the published ratio. The answer is kept within half to twice the
// start: the nearer bound when the asked mean lies beyond.
double noLoadRmsForMeanDc(const DcOutput& out, double resistance, double mainsFrequency,
                          double diodeDrop, double capacitance, double startRms);

// One correction of the AC winding between design passes. The pass was asked for `askedRms` and
// gave a winding of `designed` (its no-load rms and resistance). The correction scales the asked
// voltage as the no-load rms must be scaled for the asked mean DC, the resistance taken to grow in
// proportion (more turns of the wire the current chose); given the correction made after the pass
// before (`previous`), the resistance follows the line through both passes' windings instead. The
// caller sizes the winding by ratio first, runs the pass, then one or two corrections, each
// followed by the pass again, stopping when `meanDcVoltage` is near enough.
struct AcCorrection {
    double askedRms;            // V, what the pass being corrected was asked
    RectifierSource designed;   // the winding it gave
    RectifierResult simulated;  // that winding simulated (capacitor input; zeros for a choke)
    double meanDcVoltage;       // V, the mean DC of that winding
    bool settled;               // its simulation settled
    double noLoadRms;           // V, the no-load rms that gives the asked mean DC
    bool reached;               // false: no no-load rms within half to twice the designed one
                                // gives it (a winding too soft); noLoadRms is the bound
    double nextAskedRms;        // V, the AC voltage to ask of the next pass
};
AcCorrection correctAcWinding(const DcOutput& out, double askedRms, const RectifierSource& designed,
                              double diodeDrop, double capacitance,
                              const AcCorrection* previous = nullptr);

}  // namespace trafo
