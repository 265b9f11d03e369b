// The explorer's table and CSV name each core from the catalogue the sweep ran on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/translation.h"
#include "design/core_catalogue.h"
#include "design/wire_catalogue.h"
#include "explore/candidate_sweep.h"
#include "explore/ranking.h"
#include "explore_output/explore_report.h"

namespace trafo {
namespace {

// The stored cores 14, 15 and 20 under names the stored catalogue does not have.
CoreCatalogue renamedCores() {
    const CoreCatalogue& stored = storedCoreCatalogue();
    // The rows are numbered anew from 1: stored cores 14, 15 and 20 become 1, 2 and 3, so a number
    // looked up in the stored catalogue would lead to a different core.
    CoreCatalogue cores{"renamed", "test 1", {stored.row(14), stored.row(15), stored.row(20)}};
    cores.row(1).name = "Small one  ";
    cores.row(2).name = "Middle,two ";
    cores.row(3).name = "Large three";
    return cores;
}

// Keeps the sweep beside its ranking, because the ranked designs are references to those the sweep
// accepted.
struct Explored {
    ExploreOptions options;
    SweepResult sweep;
    Ranking ranking;

    // Takes either writer, table or CSV, as both have the same signature.
    std::string written(void (*write)(std::ostream&, const ExploreRun&)) const {
        std::ostringstream out;
        write(out, ExploreRun{options, sweep, ranking});
        return out.str();
    }
};

// Fills the caller's object and leaves its filters alone, so these must be set before the call.
// The requirement keeps the address of the catalogue, which therefore has to outlive the object.
void explore(Explored& explored, const CoreCatalogue& cores) {
    SweepSpace& space = explored.options.space;
    space.requirement.primaryVoltage = 230;
    space.requirement.secondaryCount = 1;
    space.requirement.secondaries[0] = {12, 1};
    space.requirement.cores = &cores;
    space.cores = {1, 2, 3};
    space.fluxDensity = defaultFluxDensities();
    explored.options.top = 0;
    explored.sweep = sweepCandidates(space, 1);
    explored.ranking = rankDesigns(explored.sweep.accepted, explored.options.filters,
                                   explored.options.sort, false);
}

TEST(ExploreCoreNames, TableAndCsvNameTheSweptCatalogueCores) {
    const CoreCatalogue cores = renamedCores();
    Explored explored;
    explore(explored, cores);
    ASSERT_FALSE(explored.ranking.designs.empty());

    const std::string table = explored.written(writeExploreTable);
    const std::string csv = explored.written(writeExploreCsv);
    for (const ExploredDesign& design : explored.ranking.designs) {
        // Names are padded with spaces to eleven characters, and the output is expected without
        // the padding.
        std::string name = cores.row(design.core).name;
        while (name.back() == ' ') name.pop_back();
        EXPECT_EQ(coreName(cores, design.core), name);
    }
    EXPECT_NE(table.find(" 3 Large three "), std::string::npos) << table;
    EXPECT_NE(csv.find(",3,Large three,"), std::string::npos);
    // Finding the right name in one row would not rule out a different one in another, hence the
    // search for what must be absent.
    EXPECT_EQ(table.find("EI "), std::string::npos);
    EXPECT_EQ(csv.find("EI "), std::string::npos);
}

TEST(ExploreCoreNames, TheCoolestRefusedDesignIsNamedFromTheSweptCatalogue) {
    const CoreCatalogue cores = renamedCores();
    Explored explored;
    // No design stays at a rise of zero, so this limit refuses them all and leaves only the
    // coolest one to report.
    explored.options.filters.maxTemperatureRise = 0;
    explore(explored, cores);
    ASSERT_TRUE(explored.ranking.designs.empty());
    ASSERT_TRUE(explored.ranking.coolestFilteredOut.has_value());

    // The sentence searched for is English. The language is set outside the writer's arguments, so
    // it is put back before any check can end the test.
    useLanguage("en");
    const std::string table = explored.written(writeExploreTable);
    useLanguage("cs");
    const int core = explored.ranking.coolestFilteredOut->core;
    std::string name = cores.row(core).name;
    while (name.back() == ' ') name.pop_back();
    // For core 3 this looks for "core 3 (Large three)".
    EXPECT_NE(table.find("core " + std::to_string(core) + " (" + name + ")"), std::string::npos)
        << table;
}

}  // namespace
}  // namespace trafo
