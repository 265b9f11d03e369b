// Filters, order and Pareto front of the accepted designs.
#include "explore/ranking.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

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

namespace {

// The designs are sorted by small keys that hold what the order reads, not moved about whole:
// a design is twenty times the size of its key.
struct OrderKey {
    double first;
    double second;
    std::int64_t ordinal;
    std::uint32_t index;
};

// By `first`, then by `second`, then by the sweep's order, each the lower first.
void sortKeys(std::vector<OrderKey>& keys) {
    std::sort(keys.begin(), keys.end(), [](const OrderKey& a, const OrderKey& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second != b.second) return a.second < b.second;
        return a.ordinal < b.ordinal;
    });
}

// Marks each design on the front: none lighter (or cheaper) and at least as efficient, none
// as light and more efficient, and among equals the first in the sweep's order. `keys` is
// room to sort in.
void markFront(const std::vector<ExploredDesign*>& designs, bool byCost,
               std::vector<OrderKey>& keys) {
    keys.clear();
    keys.reserve(designs.size());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const ExploredDesign& d = *designs[i];
        keys.push_back({byCost ? d.cost : d.totalKilograms, -d.efficiencyPercent, d.ordinal,
                        static_cast<std::uint32_t>(i)});
    }
    sortKeys(keys);
    bool any = false;
    double best = 0;
    for (const OrderKey& key : keys) {
        ExploredDesign& design = *designs[key.index];
        design.pareto = !any || design.efficiencyPercent > best;
        if (design.pareto) {
            best = design.efficiencyPercent;
            any = true;
        }
    }
}

}  // namespace

void markParetoFront(std::vector<ExploredDesign>& designs, bool byCost) {
    std::vector<ExploredDesign*> pointers;
    pointers.reserve(designs.size());
    for (ExploredDesign& design : designs) pointers.push_back(&design);
    std::vector<OrderKey> keys;
    markFront(pointers, byCost, keys);
}

Ranking rankDesigns(KeptDesigns& accepted, const DesignFilters& filters, SortKey key,
                    bool paretoByCost) {
    Ranking ranking;
    std::vector<ExploredDesign*> passed;
    passed.reserve(accepted.size());
    for (ExploredDesign& design : accepted) {
        if (passesFilters(design, filters)) {
            passed.push_back(&design);
            continue;
        }
        design.pareto = false;
        ++ranking.filteredOut;
        if (!ranking.coolestFilteredOut ||
            design.temperatureRise < ranking.coolestFilteredOut->temperatureRise) {
            ranking.coolestFilteredOut = design;
        }
    }
    std::vector<OrderKey> keys;
    keys.reserve(passed.size());
    for (std::size_t i = 0; i < passed.size(); ++i) {
        const ExploredDesign& d = *passed[i];
        keys.push_back(
            {primaryKey(d, key), d.totalKilograms, d.ordinal, static_cast<std::uint32_t>(i)});
    }
    sortKeys(keys);
    if (key == SortKey::Efficiency && !paretoByCost) {
        // In this order (the more efficient first, then the lighter, then the sweep's) a
        // design is on the front when it is lighter than every design before it.
        double lightest = std::numeric_limits<double>::infinity();
        for (const OrderKey& place : keys) {
            ExploredDesign& design = *passed[place.index];
            design.pareto = design.totalKilograms < lightest;
            lightest = std::min(lightest, design.totalKilograms);
        }
    } else {
        std::vector<OrderKey> frontKeys;
        markFront(passed, paretoByCost, frontKeys);
    }
    ranking.designs.reserve(passed.size());
    for (const OrderKey& place : keys) ranking.designs.push_back(std::cref(*passed[place.index]));
    return ranking;
}

}  // namespace trafo
