// What the explorer searches: the requirement, and the cores, flux densities, current densities
// and interlayer choices whose every combination is a candidate design.
#pragma once

#include <optional>
#include <vector>

#include "design/design_pass.h"
#include "design/design_record.h"
#include "estimate/physical_estimate.h"
#include "explore/decimal_range.h"

namespace trafo {

enum class InterlayerChoice { Yes, No, Both };

struct SweepSpace {
    DesignRequirement requirement;  // with the core catalogue and the wire table swept
    MainsSettings mains;
    std::vector<int> cores;  // ascending, each a number of requirement.cores
    DecimalRange fluxDensity;
    // None: for each core and flux density, the multiples of 0.1 from its recommended current
    // density up to 5.
    std::optional<DecimalRange> currentDensity;
    InterlayerChoice interlayers = InterlayerChoice::Yes;
    double mainsTolerancePercent = 10;  // 0: not evaluated
    double copperPricePerKg = 0;
    double ironPricePerKg = 0;
    // The physical estimate's settings when the designs are judged by it; none: the 1992
    // figures of the record.
    std::optional<EstimateSettings> physical;
};

// The wide range of cores: every core of the catalogue rated for the secondary power, and the
// next two smaller ones.
std::vector<int> defaultCores(const CoreCatalogue& catalogue, double secondaryPower);
inline std::vector<int> defaultCores(double secondaryPower) {
    return defaultCores(storedCoreCatalogue(), secondaryPower);
}

// The explorer's default cores: the smallest core of the catalogue rated for the secondary
// power and the five sizes above it (fewer at the catalogue's end); none when no core is rated.
std::vector<int> ratedCoreRange(const CoreCatalogue& catalogue, double secondaryPower);

// The default flux densities, 0.50 to 1.25 T in steps of 0.01.
DecimalRange defaultFluxDensities();

// The range with the values the dialogue refuses outright cut away at either end (B over
// 0 to 1.25 T, J over 0 to 5 A/mm2); empty when none is left.
DecimalRange clippedFluxDensities(DecimalRange range);
DecimalRange clippedCurrentDensities(DecimalRange range);

}  // namespace trafo
