// What `trafo explore` writes: the readable table, the JSON document and the CSV rows of a
// finished sweep.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/core_catalogue.h"
#include "explore/candidate_sweep.h"
#include "explore/ranking.h"
#include "explore_output/explore_settings.h"

namespace trafo {

struct ExploreRun {
    const ExploreOptions& options;
    const SweepResult& sweep;
    const Ranking& ranking;
    // DC outputs, when asked: {"answer": what they were and how many designs were simulated,
    // "rows": per shown row, its outputs as simulated}; none: no such keys or columns.
    const nlohmann::ordered_json* dc = nullptr;
    // The requirement a shown design is made with when it is not the sweep's: a DC row's, with
    // the windings corrected from its simulation. None: every design is the sweep's.
    const std::vector<std::pair<const ExploredDesign*, DesignRequirement>>* designed = nullptr;
};

// The requirement the shown design is made with: its own among `designed`, else the sweep's.
const DesignRequirement& requirementOfDesign(const ExploreRun& run, const ExploredDesign& design);

// How many of the ranked designs the output shows: --top, or all of them for --top 0.
std::size_t shownCount(const ExploreRun& run);

void writeExploreTable(std::ostream& out, const ExploreRun& run);
// The shown designs, each the record as `trafo design` writes it with its bill, its numbers at
// high and low mains and its place in the ranking; the counts and the nearest misses.
void writeExploreJson(std::ostream& out, const ExploreRun& run);
// A header line, then one row a shown design.
void writeExploreCsv(std::ostream& out, const ExploreRun& run);
// The answer in the format asked: one of the three above.
void writeExplore(std::ostream& out, const ExploreRun& run, ExploreFormat format);

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view text);

// The name of core `number` of the catalogue, without its trailing blanks.
std::string coreName(const CoreCatalogue& cores, int number);

}  // namespace trafo
