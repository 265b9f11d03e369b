// Filters, order and Pareto front of the accepted designs.
#include "explore/ranking.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// Whether each design is on the front: none lighter (or cheaper) and at least as efficient.
std::vector<bool> onParetoFront(const std::vector<const ExploredDesign*>& designs, bool byCost) {
    std::vector<OrderKey> keys;
    keys.reserve(designs.size());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const ExploredDesign& d = *designs[i];
        keys.push_back({byCost ? d.cost : d.totalKilograms, -d.efficiencyPercent, d.ordinal,
                        static_cast<std::uint32_t>(i)});
    }
    sortKeys(keys);
    std::vector<bool> front(designs.size());
    bool any = false;
    double best = 0;
    for (const OrderKey& key : keys) {
        const double efficiency = designs[key.index]->efficiencyPercent;
        if (!any || efficiency > best) {
            front[key.index] = true;
            best = efficiency;
            any = true;
        }
    }
    return front;
}

}  // namespace

void markParetoFront(std::vector<ExploredDesign>& designs, bool byCost) {
    std::vector<const ExploredDesign*> pointers;
    pointers.reserve(designs.size());
    for (const ExploredDesign& design : designs) pointers.push_back(&design);
    const std::vector<bool> front = onParetoFront(pointers, byCost);
    for (std::size_t i = 0; i < designs.size(); ++i) designs[i].pareto = front[i];
}

Ranking rankDesigns(const KeptDesigns& accepted, const DesignFilters& filters, SortKey key,
                    bool paretoByCost) {
    Ranking ranking;
    std::vector<const ExploredDesign*> passed;
    passed.reserve(accepted.size());
    for (const ExploredDesign& design : accepted) {
        if (passesFilters(design, filters)) {
            passed.push_back(&design);
            continue;
        }
        ++ranking.filteredOut;
        if (!ranking.coolestFilteredOut ||
            design.temperatureRise < ranking.coolestFilteredOut->temperatureRise) {
            ranking.coolestFilteredOut = design;
        }
    }
    const std::vector<bool> front = onParetoFront(passed, paretoByCost);
    std::vector<OrderKey> order;
    order.reserve(passed.size());
    for (std::size_t i = 0; i < passed.size(); ++i) {
        const ExploredDesign& d = *passed[i];
        order.push_back(
            {primaryKey(d, key), d.totalKilograms, d.ordinal, static_cast<std::uint32_t>(i)});
    }
    sortKeys(order);
    ranking.designs.reserve(passed.size());
    for (const OrderKey& place : order) {
        ranking.designs.push_back(*passed[place.index]);
        ranking.designs.back().pareto = front[place.index];
    }
    return ranking;
}

}  // namespace trafo
