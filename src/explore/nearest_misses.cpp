/*
 * Finds, for each core asked, the accepted design closest to passing the filters. One walk over
 * the limits, forEachExcess, feeds both the distance that picks the design and the list of
 * excesses reported for it, so the two agree. Its tests mirror passesFilters in the ranking and
 * have to change with them.
 */
#include "explore/nearest_misses.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace trafo {

namespace {

// A missing bound leaves the other in force; with both missing the result is empty and the limit
// is skipped.
std::optional<double> lower(const std::optional<double>& a, const std::optional<double>& b) {
    if (a && b) return std::min(*a, *b);
    return a ? a : b;
}

// Calls `over(limit, value, bound)` for each limit the design is beyond.
template <typename Over>
void forEachExcess(const ExploredDesign& design, const DesignFilters& filters, Over over) {
    if (const auto bound = lower(filters.insulationRise, filters.maxTemperatureRise);
        bound && design.temperatureRise > *bound) {
        over(Limit::TemperatureRise, design.temperatureRise, *bound);
    }
    if (const auto bound = lower(filters.insulationRise, filters.maxHighMainsTemperatureRise);
        bound && design.highTemperatureRise > *bound) {
        over(Limit::HighMainsTemperatureRise, design.highTemperatureRise, *bound);
    }
    // The comparisons are strict: a value equal to its bound is within the limit.
    if (filters.maxRegulation && design.worstRegulation > *filters.maxRegulation) {
        over(Limit::Regulation, design.worstRegulation, *filters.maxRegulation);
    }
    if (filters.minEfficiency && design.efficiencyPercent < *filters.minEfficiency) {
        over(Limit::Efficiency, design.efficiencyPercent, *filters.minEfficiency);
    }
    if (filters.minReserve && design.heightReserve < *filters.minReserve) {
        over(Limit::Reserve, design.heightReserve, *filters.minReserve);
    }
}

}  // namespace

double missDistance(const ExploredDesign& design, const DesignFilters& filters) {
    double distance = 0;
    forEachExcess(design, filters, [&distance](Limit, double value, double bound) {
        // A rise of 66 against 60 gives 6 / 60 = 0.1; a reserve of 0.2 against 0.5 gives 0.3 / 1 =
        // 0.3, and the larger, 0.3, stands. The floor of 1 also prevents division by a zero bound.
        distance = std::max(distance, std::abs(value - bound) / std::max(std::abs(bound), 1.0));
    });
    return distance;
}

std::vector<LimitExcess> excessesOf(const ExploredDesign& design, const DesignFilters& filters) {
    std::vector<LimitExcess> excesses;
    forEachExcess(design, filters, [&excesses](Limit limit, double value, double bound) {
        excesses.push_back({limit, value, bound});
    });
    return excesses;
}

std::vector<CoreMiss> nearestMissesByCore(const KeptDesigns& accepted, const DesignFilters& filters,
                                          const std::vector<int>& cores) {
    std::vector<CoreMiss> misses;
    std::vector<const ExploredDesign*> nearest(cores.size(), nullptr);
    std::vector<double> distance(cores.size(), std::numeric_limits<double>::infinity());
    for (const ExploredDesign& design : accepted) {
        // The binary search needs cores in ascending order; designs of cores not listed are passed
        // over.
        const auto place = std::lower_bound(cores.begin(), cores.end(), design.core);
        if (place == cores.end() || *place != design.core) continue;
        const auto i = static_cast<std::size_t>(place - cores.begin());
        const double d = missDistance(design, filters);
        // Strictly less, so the earlier design keeps its place on a tie.
        if (d < distance[i]) {
            distance[i] = d;
            nearest[i] = &design;
        }
    }
    for (std::size_t i = 0; i < cores.size(); ++i) {
        CoreMiss& miss = misses.emplace_back();
        miss.core = cores[i];
        // A core without accepted designs still gets its entry, with no design and no excesses.
        if (nearest[i] == nullptr) continue;
        miss.design = *nearest[i];
        miss.excesses = excessesOf(*nearest[i], filters);
    }
    return misses;
}

}  // namespace trafo
