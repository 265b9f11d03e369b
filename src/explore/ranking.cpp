// Filters, order and Pareto front of the accepted designs.
#include "explore/ranking.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace trafo {

namespace {

double primaryKey(const ExploredDesign& design, SortKey key) {
    switch (key) {
        case SortKey::Efficiency:
            return -design.efficiencyPercent;
        case SortKey::Temperature:
            return design.temperatureRise;
        case SortKey::Mass:
            return design.totalKilograms;
        case SortKey::Cost:
            return design.cost;
        case SortKey::Loss:
            return design.totalLoss;
    }
    return 0;
}

}  // namespace

bool passesFilters(const ExploredDesign& design, const DesignFilters& filters) {
    if (filters.maxTemperatureRise && design.temperatureRise > *filters.maxTemperatureRise) {
        return false;
    }
    if (filters.maxHighMainsTemperatureRise &&
        design.highTemperatureRise > *filters.maxHighMainsTemperatureRise) {
        return false;
    }
    if (filters.minEfficiency && design.efficiencyPercent < *filters.minEfficiency) return false;
    if (filters.minReserve && design.heightReserve < *filters.minReserve) return false;
    return true;
}

bool ranksBefore(const ExploredDesign& a, const ExploredDesign& b, SortKey key) {
    const double ka = primaryKey(a, key);
    const double kb = primaryKey(b, key);
    if (ka != kb) return ka < kb;
    if (a.totalKilograms != b.totalKilograms) return a.totalKilograms < b.totalKilograms;
    return a.ordinal < b.ordinal;
}

void markParetoFront(std::vector<ExploredDesign>& designs, bool byCost) {
    auto x = [byCost](const ExploredDesign& d) { return byCost ? d.cost : d.totalKilograms; };
    std::vector<std::size_t> order(designs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const ExploredDesign& a = designs[i];
        const ExploredDesign& b = designs[j];
        if (x(a) != x(b)) return x(a) < x(b);
        if (a.efficiencyPercent != b.efficiencyPercent) {
            return a.efficiencyPercent > b.efficiencyPercent;
        }
        return a.ordinal < b.ordinal;
    });
    bool any = false;
    double best = 0;
    for (const std::size_t i : order) {
        ExploredDesign& design = designs[i];
        design.pareto = !any || design.efficiencyPercent > best;
        if (design.pareto) {
            best = design.efficiencyPercent;
            any = true;
        }
    }
}

Ranking rankDesigns(const KeptDesigns& accepted, const DesignFilters& filters, SortKey key,
                    bool paretoByCost) {
    Ranking ranking;
    ranking.designs.reserve(accepted.size());
    for (const ExploredDesign& design : accepted) {
        if (passesFilters(design, filters)) {
            ranking.designs.push_back(design);
            continue;
        }
        ++ranking.filteredOut;
        if (!ranking.coolestFilteredOut ||
            design.temperatureRise < ranking.coolestFilteredOut->temperatureRise) {
            ranking.coolestFilteredOut = design;
        }
    }
    markParetoFront(ranking.designs, paretoByCost);
    std::sort(
        ranking.designs.begin(), ranking.designs.end(),
        [key](const ExploredDesign& a, const ExploredDesign& b) { return ranksBefore(a, b, key); });
    return ranking;
}

}  // namespace trafo
