// Builds design records for the tests: requirements, core choice and the dialogue's steps.
#pragma once

#include <initializer_list>

#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "design/magnetic_design.h"
#include "design/secondary_power.h"
#include "design/wire_catalogue.h"

namespace trafo::testing {

struct Secondary {
    double voltage;
    double current;
};

inline DesignRecord requirements(double primaryVoltage,
                                 std::initializer_list<Secondary> secondaries) {
    DesignRecord record;
    initialiseRecord(record);
    record.windings[0].voltage = primaryVoltage;
    double k = 0;
    for (const Secondary& secondary : secondaries) {
        ++k;
        record.windings[static_cast<std::size_t>(k)].voltage = secondary.voltage;
        record.windings[static_cast<std::size_t>(k)].current = secondary.current;
    }
    record.secondaryCount = k;
    computeSecondaryPower(record);
    return record;
}

inline void chooseCore(DesignRecord& record, int number) {
    CoreCatalogue catalogue;
    loadCoreCatalogue(catalogue);
    selectCore(record, catalogue, number);
    beginCoreDesign(record);
}

// Core choice, flux density, turns, current density, primary current and wires.
inline WireSelection designToWires(DesignRecord& record, int core, double fluxDensity,
                                   double currentDensity) {
    chooseCore(record, core);
    isFluxDensityAccepted(record, fluxDensity);
    computeTurns(record);
    isCurrentDensityAccepted(record, currentDensity);
    computePrimaryCurrent(record);
    return selectWires(record);
}

// 230 V to 12 V, 1 A on core 15.
inline DesignRecord workedDesign(double fluxDensity = 1.16) {
    DesignRecord record = requirements(230, {{12, 1}});
    designToWires(record, 15, fluxDensity, 3.5);
    return record;
}

}  // namespace trafo::testing
