// The filters on the accepted designs, their order, and the Pareto front of efficiency against
// total mass (or material cost).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "explore/explored_design.h"
#include "explore/kept_designs.h"

namespace trafo {

enum class SortKey { Efficiency, Temperature, Mass, Cost, Loss };

struct DesignFilters {
    std::optional<double> maxTemperatureRise;
    std::optional<double> maxHighMainsTemperatureRise;
    std::optional<double> minEfficiency;  // %
    std::optional<double> minReserve;     // % of the window height
};

struct Ranking {
    // Passed the filters, best first: the kept designs where the sweep left them, so the
    // ranking lives no longer than the sweep's result it was made from.
    std::vector<std::reference_wrapper<const ExploredDesign>> designs;
    std::int64_t filteredOut = 0;
    // Among the designs a filter refused, the one with the lowest temperature rise.
    std::optional<ExploredDesign> coolestFilteredOut;
};

bool passesFilters(const ExploredDesign& design, const DesignFilters& filters);

// True when `a` ranks before `b`: the key (efficiency the higher, the rest the lower), then the
// lower mass, then the sweep's order.
bool ranksBefore(const ExploredDesign& a, const ExploredDesign& b, SortKey key);

// Marks every design that no other beats on both efficiency and mass (or cost, `byCost`).
void markParetoFront(std::vector<ExploredDesign>& designs, bool byCost);

// Marks the Pareto front among the designs that passed the filters (and takes the mark off
// the others).
Ranking rankDesigns(KeptDesigns& accepted, const DesignFilters& filters, SortKey key,
                    bool paretoByCost);

}  // namespace trafo
