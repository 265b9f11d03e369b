// One candidate the dialogue accepts, summed up for ranking and tables: its answers, its
// performance, its bill of materials and its numbers at high and low mains.
#pragma once

#include <cstdint>

#include "design/design_pass.h"

namespace trafo {

struct ExploredDesign {
    // The candidate.
    std::int64_t ordinal = 0;  // its place in the sweep's order
    int core = 0;
    double fluxDensity = 0;
    double currentDensity = 0;
    bool interlayers = true;
    // A digest of the windings' wires (wiresKeyOf): candidates of one core, flux density and
    // interlayer choice with the same digest come out as the same transformer, only the
    // current density asked differs.
    std::uint64_t wiresKey = 0;

    // Performance.
    double efficiencyPercent = 0;
    double temperatureRise = 0;
    double coreLoss = 0;
    double copperLoss = 0;
    double totalLoss = 0;
    double heightReserve = 0;
    double worstRegulation = 0;  // %, the largest of the secondaries' at nominal mains

    // Bill of materials.
    double wireMetres = 0;
    double copperGrams = 0;
    double ironKilograms = 0;
    double totalKilograms = 0;
    double cost = 0;  // 0 without prices

    // Mains tolerance (0 when not evaluated).
    double highTemperatureRise = 0;
    double highCoreLoss = 0;
    double highNoLoadCurrent = 0;
    double highestNoLoadVoltageRise = 0;
    double deepestLoadedVoltageDrop = 0;

    bool pareto = false;  // on the front of efficiency against mass (or cost)

    friend bool operator==(const ExploredDesign&, const ExploredDesign&) = default;
};

// The dialogue's answers that give the design again through the design pass.
inline DesignAnswers answersOf(const ExploredDesign& design) {
    return {design.core, design.fluxDensity, design.currentDensity, design.interlayers};
}

}  // namespace trafo
