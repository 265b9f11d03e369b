// Builds design records for the tests: requirements, core choice and the pass's steps.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>

#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/design_record.h"
#include "design/magnetic_design.h"
#include "design/secondary_power.h"
#include "design/wire_catalogue.h"

namespace trafo::testing {

struct Secondary {
    double voltage;
    double current;
};

inline DesignRequirement requirementOf(double primaryVoltage,
                                       std::initializer_list<Secondary> secondaries) {
    DesignRequirement requirement;
    requirement.primaryVoltage = primaryVoltage;
    for (const Secondary& secondary : secondaries) {
        requirement.secondaries[static_cast<std::size_t>(requirement.secondaryCount)] = {
            secondary.voltage, secondary.current};
        ++requirement.secondaryCount;
    }
    return requirement;
}

// The requirement a record holds, for the steps that read it.
inline DesignRequirement requirementFrom(const DesignRecord& record) {
    DesignRequirement requirement;
    requirement.primaryVoltage = record.windings[0].voltage;
    requirement.secondaryCount = record.secondaryCount;
    for (std::size_t k = 1; k <= kMaxSecondaries; ++k) {
        requirement.secondaries[k - 1] = {record.windings[k].voltage, record.windings[k].current};
    }
    return requirement;
}

// Runs the pass's steps from `first` to `last` on the record.
inline PassOutcome runSteps(DesignRecord& record, const DesignAnswers& answers, DesignStep first,
                            DesignStep last) {
    return runDesignSteps(record, requirementFrom(record), answers, first, last);
}

// The requirement taken and the secondary power computed.
inline DesignRecord requirements(double primaryVoltage,
                                 std::initializer_list<Secondary> secondaries) {
    DesignRecord record;
    initialiseRecord(record);
    runDesignSteps(record, requirementOf(primaryVoltage, secondaries), DesignAnswers{},
                   DesignStep::Requirement, DesignStep::SecondaryPower);
    return record;
}

// The answers a record holds once its core, flux density and current density are taken.
inline DesignAnswers answersFrom(const DesignRecord& record, bool interlayers = true) {
    return DesignAnswers{static_cast<int>(record.coreNumber), record.fluxDensity,
                         record.currentDensity, interlayers};
}

// The record's design carried on from `first` to `last` on the answers it holds.
inline PassOutcome carryOn(DesignRecord& record, DesignStep first, DesignStep last,
                           bool interlayers = true) {
    return runSteps(record, answersFrom(record, interlayers), first, last);
}

// A design that has its wires, wound into its window: layers, interlayers, window, reserve.
inline PassOutcome windInto(DesignRecord& record, bool interlayers = true) {
    return carryOn(record, DesignStep::Layers, DesignStep::HeightReserve, interlayers);
}

// A design that has its wires, carried on to the end of the pass.
inline PassOutcome finish(DesignRecord& record) {
    return carryOn(record, DesignStep::Layers, kDesignSteps.back());
}

// The requirement taken, the design from the core choice on to step `last`.
inline PassOutcome designTo(DesignRecord& record, const DesignAnswers& answers, DesignStep last) {
    return runSteps(record, answers, DesignStep::CoreDesign, last);
}

inline void chooseCore(DesignRecord& record, int number) {
    runSteps(record, DesignAnswers{number}, DesignStep::CoreDesign, DesignStep::CoreDesign);
}

// Core choice, flux density, turns, current density, primary current and wires.
inline WireSelection designToWires(DesignRecord& record, int core, double fluxDensity,
                                   double currentDensity) {
    const PassOutcome outcome = runSteps(record, DesignAnswers{core, fluxDensity, currentDensity},
                                         DesignStep::CoreDesign, DesignStep::Wires);
    if (outcome.status == PassStatus::NoWire) return WireSelection{false, outcome.failedWinding};
    EXPECT_EQ(outcome.status, PassStatus::Accepted) << "the design stops before its wires";
    return WireSelection{};
}

// 230 V to 12 V, 1 A on core 15.
inline DesignRecord workedDesign(double fluxDensity = 1.16) {
    DesignRecord record = requirements(230, {{12, 1}});
    designToWires(record, 15, fluxDensity, 3.5);
    return record;
}

}  // namespace trafo::testing
