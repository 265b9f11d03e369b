// The design pass: each step, and the order in which they run.
#include "design/design_pass.h"

#include <cfenv>
#include <cstddef>

#include "design/magnetic_design.h"
#include "design/performance.h"
#include "design/secondary_power.h"
#include "design/winding_build.h"
#include "design/winding_forms.h"
#include "design/wire_catalogue.h"

namespace trafo {

namespace {

// Underflow and inexact results are left out; ordinary rounding raises the inexact flag all the
// time.
constexpr int kFaultFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// Always returns false, so a step can record its refusal and end the pass in a single return
// statement.
bool stop(PassOutcome& outcome, PassStatus status) {
    outcome.status = status;
    return false;
}

bool takeRequirement(DesignRecord& record, const DesignRequirement& requirement,
                     PassOutcome& outcome) {
    // The negated comparison also refuses a voltage that is not a number, which a plain `<= 0`
    // would let through; the secondaries are tested the same way.
    if (!(requirement.primaryVoltage > 0)) {
        return stop(outcome, PassStatus::PrimaryVoltageNotPositive);
    }
    record.windings[0].voltage = requirement.primaryVoltage;
    record.secondaryCount = requirement.secondaryCount;
    // The counter is a double like the count it is compared with. The second bound keeps the
    // indices inside the arrays if the count is larger than the secondaries there is room for.
    for (double k = 1; k <= requirement.secondaryCount && k <= kMaxSecondaries; ++k) {
        const SecondaryRequirement& secondary =
            requirement.secondaries[static_cast<std::size_t>(k) - 1];
        // Winding 0 is the primary, so secondary k sits at index k here but at k - 1 in the
        // requirement. Its values are stored before the checks, so a refused record still shows
        // the offending figure.
        Winding& winding = record.windings[static_cast<std::size_t>(k)];
        winding.voltage = secondary.voltage;
        winding.current = secondary.current;
        if (!(secondary.voltage > 0)) {
            return stop(outcome, PassStatus::SecondaryVoltageNotPositive);
        }
        if (!(secondary.current > 0)) {
            return stop(outcome, PassStatus::SecondaryCurrentNotPositive);
        }
    }
    return true;
}

// Each step's place in the pass's order, by the step's value.
constexpr std::array<std::size_t, kDesignSteps.size()> stepPlaces() {
    // Inverts the step list: if the step with value 5 stands fourth in the order, places[5]
    // becomes 3. That spares a search each time a stretch of steps is started.
    std::array<std::size_t, kDesignSteps.size()> places{};
    for (std::size_t i = 0; i < kDesignSteps.size(); ++i) {
        places[static_cast<std::size_t>(kDesignSteps[i])] = i;
    }
    return places;
}

constexpr std::array<std::size_t, kDesignSteps.size()> kStepPlaces = stepPlaces();

// Catches a step listed twice or left out: a missing value keeps place 0, where a different step
// stands, so the comparison fails at compile time.
constexpr bool everyStepPlaced() {
    for (std::size_t v = 0; v < kDesignSteps.size(); ++v) {
        if (static_cast<std::size_t>(kDesignSteps[kStepPlaces[v]]) != v) return false;
    }
    return true;
}
static_assert(everyStepPlaced(), "every step has its place in the pass's order");

constexpr std::size_t indexOf(DesignStep step) {
    return kStepPlaces[static_cast<std::size_t>(step)];
}

// Carries the loss number and mains frequency across the reset, so a repeated run calculates with
// the same two values.
void restart(DesignRecord& record) {
    const double lossNumber = record.lossNumber;
    const double mainsFrequency = record.mainsFrequency;
    initialiseRecord(record);
    record.lossNumber = lossNumber;
    record.mainsFrequency = mainsFrequency;
}

}  // namespace

namespace {

// The step itself, built into both the single step and the stretch: a sweep runs millions.
[[gnu::always_inline]] inline bool runStep(DesignStep step, DesignRecord& record,
                                           const DesignRequirement& requirement,
                                           const DesignAnswers& answers, PassOutcome& outcome) {
    // Set before any work, so a refusal leaves the outcome naming the step that made it.
    outcome.step = step;
    switch (step) {
        case DesignStep::Requirement:
            return takeRequirement(record, requirement, outcome);
        case DesignStep::SecondaryPower:
            computeSecondaryPower(record);
            if (isSecondaryPowerOverLimit(record)) {
                return stop(outcome, PassStatus::SecondaryPowerOverLimit);
            }
            if (isSecondaryPowerZero(record)) return stop(outcome, PassStatus::SecondaryPowerZero);
            return true;
        case DesignStep::CoreDesign:
            // The core's data must be in the record before its design begins. The `cores` pointer
            // must be set, and answers.core must be a row number of that catalogue.
            selectCore(record, *requirement.cores, answers.core);
            beginCoreDesign(record);
            return true;
        case DesignStep::FluxDensity:
            if (!isFluxDensityAccepted(record, answers.fluxDensity)) {
                return stop(outcome, PassStatus::FluxDensityRefused);
            }
            return true;
        case DesignStep::Turns:
            computeTurns(record);
            // Runs between the turns calculation and the zero check, so the check sees the
            // adjusted turns.
            if (requirement.forms.any()) evenCentreTappedTurns(record, requirement.forms);
            if (isPrimaryTurnsZero(record)) return stop(outcome, PassStatus::PrimaryTurnsZero);
            return true;
        case DesignStep::CurrentDensity:
            if (!isCurrentDensityAccepted(record, answers.currentDensity)) {
                return stop(outcome, PassStatus::CurrentDensityRefused);
            }
            return true;
        case DesignStep::PrimaryCurrent:
            computePrimaryCurrent(record);
            // Zero means no separate voltage was given for the primary current, and the figure
            // just computed stands.
            if (requirement.forms.primaryCurrentVoltage != 0) {
                primaryCurrentAtLowestTap(record, requirement.forms);
            }
            return true;
        case DesignStep::Wires:
            return fitWireSet(record, wiresFor(record, *requirement.wires), outcome);
        case DesignStep::Layers:
            if (requirement.strictLayers) {
                computeStrictLayers(record);
            } else {
                computeLayers(record);
            }
            // The halves are handled after the ordinary layer calculation, by the same strict or
            // normal rule.
            if (requirement.forms.dualPrimary()) {
                layersOfHalves(record, requirement.forms, requirement.strictLayers);
            }
            return true;
        case DesignStep::Interlayers:
            if (!answers.interlayers) removeInterlayers(record);
            return true;
        case DesignStep::Window:
            if (!(requirement.forms.dualPrimary() ? checkWindowWithHalves(record, requirement.forms)
                                                  : checkWindow(record))) {
                outcome.missingPercent = static_cast<double>(missingPercent(record));
                return stop(outcome, PassStatus::WindowTooSmall);
            }
            return true;
        case DesignStep::HeightReserve:
            computeHeightReserve(record);
            return true;
        case DesignStep::Performance:
            evaluatePerformance(record);
            return true;
        case DesignStep::NoLoadVoltages:
            for (double k = 1; k <= record.secondaryCount; ++k) computeNoLoadVoltage(record, k);
            return true;
    }
    return true;
}

}  // namespace

bool runDesignStep(DesignStep step, DesignRecord& record, const DesignRequirement& requirement,
                   const DesignAnswers& answers, PassOutcome& outcome) {
    return runStep(step, record, requirement, answers, outcome);
}

// Gives the range of windings into which a step can be divided. Wires include the primary, winding
// 0; no-load voltages start at the first secondary.
StepWindings stepWindings(DesignStep step, const DesignRecord& record) {
    switch (step) {
        case DesignStep::Wires:
            return {0, record.secondaryCount};
        case DesignStep::NoLoadVoltages:
            return {1, record.secondaryCount};
        default:
            return {};
    }
}

bool DesignStepPiece::operator()() const {
    const StepWindings windings = stepWindings(step, *record);
    // An empty range means the step is run whole. Without secondaries the no-load step gives 1 to
    // 0 and lands here, where its loop does nothing.
    if (windings.first > windings.last) {
        return runStep(step, *record, *requirement, *answers, *outcome);
    }
    outcome->step = step;
    if (step == DesignStep::NoLoadVoltages) {
        computeNoLoadVoltage(*record, winding);
        return true;
    }
    if (selectWireFor(*record, winding, *requirement->wires)) return true;
    outcome->failedWinding = winding;
    return stop(*outcome, PassStatus::NoWire);
}

// The set is put into the record even when incomplete; the outcome then names the winding that
// found no wire.
bool fitWireSet(DesignRecord& record, const WireSet& wires, PassOutcome& outcome) {
    outcome.step = DesignStep::Wires;
    fitWires(record, wires);
    if (wires.complete) return true;
    outcome.failedWinding = wires.failedWinding;
    return stop(outcome, PassStatus::NoWire);
}

// Both ends are included. If `first` comes after `last` in the order, no step runs and the outcome
// keeps its defaults. A refusing step ends the run, and the record keeps whatever was written up
// to then.
PassOutcome runDesignSteps(DesignRecord& record, const DesignRequirement& requirement,
                           const DesignAnswers& answers, DesignStep first, DesignStep last) {
    PassOutcome outcome;
    const std::size_t end = indexOf(last);
    for (std::size_t i = indexOf(first); i <= end; ++i) {
        if (!runStep(kDesignSteps[i], record, requirement, answers, outcome)) break;
    }
    return outcome;
}

// Runs the stretch at full speed and looks at the floating-point flags once at the end. Only if
// one was raised are the steps repeated singly to find which step caused it, so the usual
// faultless run pays for a single check.
PassOutcome runCheckedDesignSteps(DesignRecord& record, const DesignRequirement& requirement,
                                  const DesignAnswers& answers, DesignStep first, DesignStep last) {
    // Flags left by earlier calculations would otherwise force a needless repeat.
    clearFaultFlags();
    const PassOutcome outcome = runDesignSteps(record, requirement, answers, first, last);
    if (raisedFaultFlags() == 0) return outcome;

    // Only a stretch that begins with the requirement can start from a fresh record; a later one
    // needs the results of the steps before it, which a reset would wipe out.
    if (first == DesignStep::Requirement) restart(record);
    PassOutcome checked;
    const std::size_t end = indexOf(last);
    for (std::size_t i = indexOf(first); i <= end; ++i) {
        clearFaultFlags();
        const bool goOn = runDesignStep(kDesignSteps[i], record, requirement, answers, checked);
        // Tested before the step's own verdict, so a fault replaces a refusal that may rest on a
        // bad number. The flags are cleared again so that the caller does not inherit them.
        if (const int flags = raisedFaultFlags()) {
            clearFaultFlags();
            checked.status = PassStatus::CalculationFault;
            checked.faultFlags = flags;
            return checked;
        }
        if (!goOn) break;
    }
    return checked;
}

int raisedFaultFlags() {
    return std::fetestexcept(kFaultFlags);
}

void clearFaultFlags() {
    // Testing first avoids writing to the floating-point environment when nothing is set, the
    // usual case in a long sweep.
    if (std::fetestexcept(kFaultFlags)) std::feclearexcept(kFaultFlags);
}

}  // namespace trafo
