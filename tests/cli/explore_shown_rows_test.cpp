// The explorer keeps only the rows it shows (and what the counts, the front, the refusals and
// the nearest misses need): its table, JSON and CSV are those of the ranking of every design,
// for every order, row kind, number shown and number of threads.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/explore_run.h"
#include "explore/candidate_sweep.h"
#include "explore/nearest_misses.h"
#include "explore/ranking.h"
#include "explore_output/explore_report.h"

namespace trafo {
namespace {

// Runs each exploration twice, once through sweepAndRank, which keeps few designs, and once
// through rankEveryDesign, which keeps every accepted one, and requires the written outputs to be
// equal as text. Each run builds its own options from the same texts, because a run may fill in
// its options as it goes. Comparing text covers whatever the reports print, not just the order of
// the designs.
std::string written(const ExploreSweep& result, ExploreFormat format) {
    const ExploreRun run{result.options, result.sweep, result.ranking};
    std::ostringstream out;
    writeExplore(out, run, format);
    return out.str();
}

// The ranking of every accepted design, shown with the same options.
void rankEveryDesign(ExploreSweep& result, int threads) {
    // A reference, so that the cores filled in next stay in the result, from which written() later
    // takes its options.
    ExploreOptions& options = result.options;
    // Has to come before the sweep and the nearest misses, as both work from this space.
    fillInDefaultCores(options.space);
    result.sweep = sweepCandidates(options.space, threads);
    result.ranking = rankDesigns(result.sweep.accepted, options.filters, options.sort,
                                 options.priced, options.rows);
    // Misses are wanted only when the filters leave nothing; the space with a least efficiency of
    // 99 is there to reach this.
    if (result.ranking.designs.empty()) {
        result.ranking.coreMisses =
            nearestMissesByCore(result.sweep.accepted, options.filters, options.space.cores);
    }
}

ExploreTexts worked() {
    ExploreTexts t;
    t.primary = "230";
    t.secondaries = {"12,1", "6.3,3"};
    t.cores = "12-22";
    t.fluxDensity = "0.9:1.25:0.05";
    t.interlayers = "both";
    t.copperPrice = "9";
    t.ironPrice = "1.5";
    return t;
}

struct Space {
    const char* name;
    ExploreTexts texts;
};

// Each space is a fresh copy of the worked one with a few texts changed, so a failure in one
// points to those texts.
std::vector<Space> spaces() {
    std::vector<Space> list;
    list.push_back({"worked", worked()});
    ExploreTexts limited = worked();
    limited.maxTemperatureRise = "45";
    limited.maxRegulation = "12";
    list.push_back({"limits refuse some", limited});
    ExploreTexts none = worked();
    none.minEfficiency = "99";
    list.push_back({"no design passes", none});
    ExploreTexts steady = worked();
    steady.mainsTolerance = "0";
    steady.copperPrice.clear();
    steady.ironPrice.clear();
    steady.currentDensity = "2:4:0.5";
    list.push_back({"rated mains, no prices", steady});
    return list;
}

// Three spaces with five orders and one with four make 19; times two row kinds, four row numbers
// and two thread counts, that is 304 pairs of runs, each compared in three formats.
TEST(ExploreShownRows, TheSameAnswerAsTheRankingOfEveryDesign) {
    const char* const sorts[] = {"efficiency", "temperature", "mass", "cost", "loss"};
    const ExploreFormat formats[] = {ExploreFormat::Table, ExploreFormat::Json, ExploreFormat::Csv};
    for (const Space& space : spaces()) {
        for (const char* sort : sorts) {
            // Without prices there is no cost to sort by.
            if (space.texts.copperPrice.empty() && std::string(sort) == "cost") continue;
            for (const bool designs : {false, true}) {
                for (const char* top : {"1", "10", "100", "0"}) {
                    for (const int threads : {1, 8}) {
                        ExploreTexts texts = space.texts;
                        texts.sort = sort;
                        texts.designs = designs;
                        texts.top = top;
                        texts.threads = std::to_string(threads);
                        ExploreSweep shown;
                        shown.options = toOptions(texts);
                        sweepAndRank(shown);
                        ExploreSweep every;
                        every.options = toOptions(texts);
                        rankEveryDesign(every, threads);
                        // More than the largest limit of 100, so a limited run really has designs
                        // to drop.
                        ASSERT_GT(every.sweep.accepted.size(), 100u);
                        // 0 sets no limit, so there is no bound to check. For the others this
                        // matters, because a run that kept everything would still write equal
                        // text.
                        if (std::string(top) != "0") {
                            EXPECT_LE(shown.sweep.accepted.size(),
                                      static_cast<std::size_t>(std::stoi(top)));
                        }
                        for (const ExploreFormat format : formats) {
                            // Fatal, so the first difference ends the test instead of printing
                            // whole reports for every later combination.
                            ASSERT_EQ(written(shown, format), written(every, format))
                                << space.name << ", --sort " << sort
                                << (designs ? " --designs" : "") << " --top " << top
                                << " --threads " << threads << ", format "
                                << static_cast<int>(format);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace trafo
