// The design pass: a requirement and the dialogue's answers in, the record and an explicit
// outcome out. The steps run in the one order written below; a caller that must stop between
// them (to ask its next question) runs them one at a time with runDesignStep.
#pragma once

#include <array>
#include <cstdint>

#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "design/winding_forms.h"
#include "design/wire_catalogue.h"

namespace trafo {

inline constexpr int kMaxSecondaries = 7;

struct SecondaryRequirement {
    double voltage = 0;  // V
    double current = 0;  // A
};

struct DesignRequirement {
    double primaryVoltage = 0;
    double secondaryCount = 0;  // as the dialogue takes it: the windings 1..count
    std::array<SecondaryRequirement, kMaxSecondaries> secondaries{};
    // What the design is built from; the caller keeps them alive while the pass runs.
    const CoreCatalogue* cores = &storedCoreCatalogue();
    const WireTable* wires = &storedWireTable();
    // Layers counted so that every turn has its place (computeStrictLayers); off, the dialogue's
    // rule, which takes a last layer only from a tenth of the width.
    bool strictLayers = false;
    // Plain windings unless said otherwise; a centre-tapped one has its secondary's voltage for
    // both halves.
    WindingForms forms{};
};

// What the dialogue asks after the requirement.
struct DesignAnswers {
    int core = 0;  // a number of the requirement's core catalogue
    double fluxDensity = 0;
    double currentDensity = 0;
    bool interlayers = true;
};

enum class DesignStep : std::uint8_t {
    Requirement,     // the voltages and currents into the record, each checked > 0
    SecondaryPower,  // the total, within 2944 W and not 0
    CoreDesign,      // the core's row, input power and recommended flux density
    FluxDensity,     // the answer within range
    Turns,           // turns per volt, the turns, recommended current density
    CurrentDensity,  // the answer within range
    PrimaryCurrent,
    Wires,  // a wire for every winding
    Layers,
    Interlayers,  // taken out when the answer is no
    Window,       // the build height against the window
    HeightReserve,
    Performance,
    NoLoadVoltages,
};

// The order of the calculation, the one place it is written.
inline constexpr std::array kDesignSteps{
    DesignStep::Requirement,    DesignStep::SecondaryPower, DesignStep::CoreDesign,
    DesignStep::FluxDensity,    DesignStep::Turns,          DesignStep::CurrentDensity,
    DesignStep::PrimaryCurrent, DesignStep::Wires,          DesignStep::Layers,
    DesignStep::Interlayers,    DesignStep::Window,         DesignStep::HeightReserve,
    DesignStep::Performance,    DesignStep::NoLoadVoltages,
};

// The steps up to here depend on the core and the flux density only, the rest on the current
// density and the interlayers too.
inline constexpr DesignStep kLastStepBeforeCurrentDensity = DesignStep::Turns;

enum class PassStatus : std::uint8_t {
    Accepted,
    PrimaryVoltageNotPositive,
    SecondaryVoltageNotPositive,
    SecondaryCurrentNotPositive,
    SecondaryPowerOverLimit,
    SecondaryPowerZero,
    FluxDensityRefused,
    PrimaryTurnsZero,
    CurrentDensityRefused,
    NoWire,
    WindowTooSmall,
    CalculationFault,  // a floating-point fault: division by zero, overflow or invalid
};

struct PassOutcome {
    PassStatus status = PassStatus::Accepted;
    DesignStep step = DesignStep::NoLoadVoltages;  // the step that ended the pass
    double failedWinding = 0;                      // NoWire: the winding without a wire
    double missingPercent = 0;                     // WindowTooSmall: the shortfall
    int faultFlags = 0;                            // CalculationFault: FE_DIVBYZERO, ...
};

// One step on the record; false when the pass ends here, with the reason in `outcome`.
bool runDesignStep(DesignStep step, DesignRecord& record, const DesignRequirement& requirement,
                   const DesignAnswers& answers, PassOutcome& outcome);

// A piece of a step, for a caller that looks at the floating-point flags after each piece. The
// Wires and NoLoadVoltages steps go winding by winding, a piece for each; every other step is
// one piece. Calling it runs the piece; false when the pass ends there.
struct DesignStepPiece {
    DesignStep step;
    double winding;  // Wires and NoLoadVoltages: the winding the piece serves
    DesignRecord* record;
    const DesignRequirement* requirement;
    const DesignAnswers* answers;
    PassOutcome* outcome;

    bool operator()() const;
};

// The windings a step goes through piece by piece, or none (first > last) for a step of one.
struct StepWindings {
    double first = 1;
    double last = 0;
};
StepWindings stepWindings(DesignStep step, const DesignRecord& record);

// One step piece by piece: `each(piece)` must run the piece and return what it returns; the step
// ends at the first piece that ends the pass. Leaves the record and the outcome as
// runDesignStep does.
template <typename Each>
bool runDesignStep(DesignStep step, DesignRecord& record, const DesignRequirement& requirement,
                   const DesignAnswers& answers, PassOutcome& outcome, Each&& each) {
    DesignStepPiece piece{step, 0, &record, &requirement, &answers, &outcome};
    const StepWindings windings = stepWindings(step, record);
    if (windings.first > windings.last) return each(piece);
    outcome.step = step;
    for (double k = windings.first; k <= windings.last; ++k) {
        piece.winding = k;
        if (!each(piece)) return false;
    }
    return true;
}

// The Wires step with the wires given: a set kept from wiresFor on a record with the same
// currents and current density gives what the step would.
bool fitWireSet(DesignRecord& record, const WireSet& wires, PassOutcome& outcome);

// Runs the steps from `first` to `last` in the pass's order, without looking at the
// floating-point flags; stops at the first step that ends the pass.
PassOutcome runDesignSteps(DesignRecord& record, const DesignRequirement& requirement,
                           const DesignAnswers& answers, DesignStep first = kDesignSteps.front(),
                           DesignStep last = kDesignSteps.back());

// The steps as `trafo design` and the explorer run them: a floating-point fault ends them at
// the step that raised it, as a calculation step of the dialogue would. The flags are read once
// after the last step; only when one is set are the steps run again one by one to find it.
// From the Requirement step on, the record must start in its start-up state (initialiseRecord),
// and a faulted pass leaves it as a step-by-step run would; from a later step, the fields that
// steps after the faulting one wrote may stay behind.
PassOutcome runCheckedDesignSteps(DesignRecord& record, const DesignRequirement& requirement,
                                  const DesignAnswers& answers,
                                  DesignStep first = kDesignSteps.front(),
                                  DesignStep last = kDesignSteps.back());

inline PassOutcome runDesignPass(DesignRecord& record, const DesignRequirement& requirement,
                                 const DesignAnswers& answers) {
    return runCheckedDesignSteps(record, requirement, answers);
}

// The fault flags the checks look at, and whether any of them is set now.
int raisedFaultFlags();
// Clears the fault flags, only when one is set (clearing costs far more than looking).
void clearFaultFlags();

}  // namespace trafo
