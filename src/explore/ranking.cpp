// Filters, order and Pareto front of the accepted designs.
#include "explore/ranking.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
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

double secondaryKey(const ExploredDesign& design, SortKey key) {
    return key == SortKey::Mass ? -design.efficiencyPercent : design.totalKilograms;
}

}  // namespace

bool passesFilters(const ExploredDesign& design, const DesignFilters& filters) {
    if (filters.insulationRise && (design.temperatureRise > *filters.insulationRise ||
                                   design.highTemperatureRise > *filters.insulationRise)) {
        return false;
    }
    if (filters.maxTemperatureRise && design.temperatureRise > *filters.maxTemperatureRise) {
        return false;
    }
    if (filters.maxHighMainsTemperatureRise &&
        design.highTemperatureRise > *filters.maxHighMainsTemperatureRise) {
        return false;
    }
    if (filters.minEfficiency && design.efficiencyPercent < *filters.minEfficiency) return false;
    if (filters.minReserve && design.heightReserve < *filters.minReserve) return false;
    if (filters.maxRegulation && design.worstRegulation > *filters.maxRegulation) return false;
    return true;
}

bool ranksBefore(const ExploredDesign& a, const ExploredDesign& b, SortKey key) {
    const double ka = primaryKey(a, key);
    const double kb = primaryKey(b, key);
    if (ka != kb) return ka < kb;
    const double sa = secondaryKey(a, key);
    const double sb = secondaryKey(b, key);
    if (sa != sb) return sa < sb;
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

// Marks the designs in the front's order (the lighter or cheaper first, then the more
// efficient, then the sweep's): a design is on the front when it is more efficient than every
// design before it.
void markInFrontOrder(const std::vector<ExploredDesign*>& designs,
                      const std::vector<OrderKey>& keys) {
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
    markInFrontOrder(designs, keys);
}

struct TransformerKey {
    int core;
    double fluxDensity;
    bool interlayers;
    std::uint64_t wiresKey;
    friend bool operator==(const TransformerKey&, const TransformerKey&) = default;
};

struct TransformerKeyHash {
    std::size_t operator()(const TransformerKey& key) const {
        return std::hash<std::uint64_t>()(key.wiresKey) ^
               (std::hash<double>()(key.fluxDensity) * 31 + static_cast<std::size_t>(key.core)) ^
               (key.interlayers ? 0x9e3779b97f4a7c15u : 0);
    }
};

// The rows of ranked designs, best first: a row for each transformer, or only for the first
// design of each core; each row names the current densities of every design that is its
// transformer.
std::vector<AnswerRow> answerRows(
    const std::vector<std::reference_wrapper<const ExploredDesign>>& designs, AnswerRows mode) {
    std::vector<AnswerRow> rows;
    const auto widen = [](AnswerRow& row, const ExploredDesign& design) {
        row.currentDensityFrom = std::min(row.currentDensityFrom, design.currentDensity);
        row.currentDensityTo = std::max(row.currentDensityTo, design.currentDensity);
        ++row.candidates;
    };
    if (mode == AnswerRows::PerCore) {
        std::vector<std::size_t> rowOfCore;  // by core number; 0 none, else the row's place + 1
        for (const ExploredDesign& design : designs) {
            const auto core = static_cast<std::size_t>(design.core);
            if (core >= rowOfCore.size()) rowOfCore.resize(core + 1, 0);
            std::size_t& place = rowOfCore[core];
            if (place == 0) {
                rows.push_back({&design, design.currentDensity, design.currentDensity, 1});
                place = rows.size();
                continue;
            }
            // The row's design is of the same core: the same transformer when its flux
            // density (which differs for most), wires and interlayers are the row's.
            AnswerRow& row = rows[place - 1];
            if (design.fluxDensity == row.design->fluxDensity &&
                design.wiresKey == row.design->wiresKey &&
                design.interlayers == row.design->interlayers) {
                widen(row, design);
            }
        }
        return rows;
    }
    std::unordered_map<TransformerKey, std::size_t, TransformerKeyHash> rowOf;
    rowOf.reserve(designs.size());
    for (const ExploredDesign& design : designs) {
        const auto [place, added] = rowOf.try_emplace(
            TransformerKey{design.core, design.fluxDensity, design.interlayers, design.wiresKey},
            rows.size());
        if (added) {
            rows.push_back({&design, design.currentDensity, design.currentDensity, 1});
        } else {
            widen(rows[place->second], design);
        }
    }
    return rows;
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
                    bool paretoByCost, AnswerRows rows) {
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
            {primaryKey(d, key), secondaryKey(d, key), d.ordinal, static_cast<std::uint32_t>(i)});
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
    } else if (key == SortKey::Mass && !paretoByCost) {
        markInFrontOrder(passed, keys);  // the ranking's order is the front's own
    } else {
        std::vector<OrderKey> frontKeys;
        markFront(passed, paretoByCost, frontKeys);
    }
    ranking.designs.reserve(passed.size());
    for (const OrderKey& place : keys) ranking.designs.push_back(std::cref(*passed[place.index]));
    ranking.rows = answerRows(ranking.designs, rows);
    ranking.passedCount = static_cast<std::int64_t>(ranking.designs.size());
    ranking.rowCount = ranking.rows.size();
    return ranking;
}

}  // namespace trafo
