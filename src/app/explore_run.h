// The explorer's option texts, their parsing and one sweep with its ranking: what `trafo
// explore` and the explorer page of `trafo serve` share.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/explore_options.h"
#include "dc_design/dc_requirement.h"
#include "explore/candidate_sweep.h"
#include "explore/ranking.h"
#include "explore_output/explore_report.h"

namespace trafo {

// The option texts as typed; turned into values after parsing, so that every message names
// its option the same way.
struct ExploreTexts {
    std::string primary;
    std::vector<std::string> secondaries;
    std::string cores;
    std::string fluxDensity;
    std::string currentDensity;
    std::string interlayers = "yes";
    std::string mainsTolerance = "10";
    std::string copperPrice;
    std::string ironPrice;
    std::string sort = "mass";
    std::string maxTemperatureRise;
    std::string maxHighMainsTemperatureRise;
    std::string minEfficiency;
    std::string minReserve;
    std::string insulationClass = "A";
    std::string ambient = "40";
    std::string maxRegulation;
    std::string top = "10";
    std::string threads;
    std::string plot;
    std::string plotSize = "900x600";
    std::string sheet;
    std::string frequency;
    std::string lossNumber;
    std::string catalogue;  // a catalogue's name or file; empty: the stored one
    std::string bobbin;     // empty: standard
    std::string wires;
    std::string steel;
    std::string estimate;        // empty: 1992
    std::string buildingFactor;  // empty: the default
    bool json = false;
    bool csv = false;
    bool designs = false;
    bool wide = false;
    bool strictLayers = false;
    // Requirements as a winder states them; "2xU" in primary and secondaries is read too.
    std::string primaryTaps;
    std::vector<std::string> dcOutputs;
    std::string diodeDrop;
    std::string ripple;
    std::string capacitor;
    std::string dcTolerance;
};

// The option values; std::invalid_argument naming the option for a bad text.
ExploreOptions toOptions(const ExploreTexts& t);

// A finished sweep: the options it ran with, the candidates kept and their ranking. Not
// copied: the ranking refers to the kept designs of this sweep.
struct ExploreSweep {
    ExploreSweep() = default;
    ExploreSweep(const ExploreSweep&) = delete;
    ExploreSweep& operator=(const ExploreSweep&) = delete;

    ExploreOptions options;
    SweepResult sweep;
    Ranking ranking;
    // DC outputs (dcRequirementOf): the sweep runs on their windings sized by ratio, after the
    // asked requirement; the rows are simulated in rank order until enough are kept (dcRows).
    DcRequirement dc;
    DesignRequirement asked;
    nlohmann::ordered_json dcRows;  // {"answer": ..., "rows": [...]}, as ExploreRun::dc
    bool dcWindingsAdded = false;
    // The simulated rows' designs as designed, on their corrected windings, in the place of the
    // sweep's in the ranking, and the requirement each is made with.
    std::deque<ExploredDesign> dcDesigns;
    std::vector<std::pair<const ExploredDesign*, DesignRequirement>> dcRequirements;

    // The run for the output writers.
    ExploreRun run() const {
        if (dc.outputs.empty()) return {options, sweep, ranking, nullptr};
        return {options, sweep, ranking, &dcRows, &dcRequirements};
    }
};

// The DC outputs and what their rectifiers are built from; std::invalid_argument naming the
// option for a bad text.
DcRequirement dcRequirementOf(const ExploreTexts& t);

// The cores for the requirement's power when the space names none; std::invalid_argument
// naming the options for a requirement refused.
void fillInDefaultCores(SweepSpace& space);
// The candidates the sweep of the space would run (its cores filled in).
std::int64_t candidateCount(const SweepSpace& space);

// The mains voltages of the primary's taps below its finish (its highest), lowest first; none
// without --primary-taps. The texts must have been taken by toOptions.
std::vector<double> primaryTapsBelowFinish(const ExploreTexts& t);

// Puts the DC outputs' windings, sized by ratio, into the sweep's requirement (once); the
// default cores and the count of candidates are those of the requirement with them.
void addDcWindings(ExploreSweep& result);

// Fills in the default cores, sweeps and ranks; std::invalid_argument naming the options for
// a requirement refused or a space too large.
void sweepAndRank(ExploreSweep& result, const SweepProgress& progress = {});

// The whole explorer without a terminal: the texts in, the JSON or CSV document out (the
// table for ExploreFormat::Table). No plot, no winding sheet.
std::string runExplore(const ExploreTexts& texts, ExploreFormat format);

}  // namespace trafo
