// The filters on the accepted designs, their order, and the Pareto front of efficiency against
// total mass (or material cost).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "explore/core_miss.h"
#include "explore/explored_design.h"
#include "explore/kept_designs.h"

namespace trafo {

enum class SortKey { Efficiency, Temperature, Mass, Cost, Loss };

struct DesignFilters {
    // The rise the insulation allows, at rated and (where evaluated) at high mains.
    std::optional<double> insulationRise;
    std::optional<double> maxTemperatureRise;
    std::optional<double> maxHighMainsTemperatureRise;
    std::optional<double> minEfficiency;  // %
    std::optional<double> minReserve;     // % of the window height
    std::optional<double> maxRegulation;  // %, the worst secondary
};

// What the answer's rows are: the best design of each core, or every kept design with the
// candidates that come out as the same transformer in one row.
enum class AnswerRows { PerCore, EveryDesign };

// A row of the answer: its design (the best of those it stands for) and the range of the
// current densities asked that gave it.
struct AnswerRow {
    const ExploredDesign* design = nullptr;
    double currentDensityFrom = 0;
    double currentDensityTo = 0;
    int candidates = 1;
};

struct Ranking {
    // Passed the filters, best first: the kept designs where the sweep left them, so the
    // ranking lives no longer than the sweep's result it was made from.
    std::vector<std::reference_wrapper<const ExploredDesign>> designs;
    // The answer's rows in the same order.
    std::vector<AnswerRow> rows;
    // How many designs passed and how many rows they make: the sizes of `designs` and `rows`
    // when every design is kept, more when only the rows shown are (see shown_designs.h).
    std::int64_t passedCount = 0;
    std::size_t rowCount = 0;
    std::int64_t filteredOut = 0;
    // Among the designs a filter refused, the one with the lowest temperature rise.
    std::optional<ExploredDesign> coolestFilteredOut;
    // When none passed: for each core swept, its design nearest to passing (see nearest_misses.h).
    std::vector<CoreMiss> coreMisses;
};

bool passesFilters(const ExploredDesign& design, const DesignFilters& filters);

// True when `a` ranks before `b`: the key (efficiency the higher, the rest the lower), then the
// lower mass (for the mass the higher efficiency), then the sweep's order.
bool ranksBefore(const ExploredDesign& a, const ExploredDesign& b, SortKey key);

// Marks every design that no other beats on both efficiency and mass (or cost, `byCost`).
void markParetoFront(std::vector<ExploredDesign>& designs, bool byCost);

// Marks the Pareto front among the designs that passed the filters (and takes the mark off
// the others).
Ranking rankDesigns(KeptDesigns& accepted, const DesignFilters& filters, SortKey key,
                    bool paretoByCost, AnswerRows rows = AnswerRows::EveryDesign);

}  // namespace trafo
