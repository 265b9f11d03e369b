// `trafo explore --save-top N --save PREFIX`: the designs of the answer's first N rows (the
// table's, whatever --top shows) saved in the design library as PREFIX-1 ... PREFIX-N, all or
// none.
#pragma once

#include <ostream>
#include <string>

#include "app/explore_run.h"
#include "app/library_command.h"
#include "cli/option_table.h"
#include "explore_output/explore_report.h"

namespace trafo {

struct ExploreSave {
    std::string top;           // --save-top N as typed; empty: nothing saved
    LibrarySave save;          // --save PREFIX, --replace, --library
    AskedMaterials materials;  // the explorer's own, with their files, filled in by the check
    // The options beyond the 1992 requirement as the library keeps them, filled in by the check.
    std::vector<TypedOption> typedOptions;
    std::size_t secondaries = 0;  // the AC secondaries asked for, before the DC outputs' windings
};

OptionTable exploreSaveRows(ExploreSave& save);

// What a design of the sweep asked, as the library keeps it, with what the check took into
// `save`.
AskedDesign askedOfExplored(const SweepSpace& space, const ExploredDesign& design,
                            const ExploreSave& save);

// Throws UsageError for options that do not go together (one of --save-top and --save alone);
// takes the materials and the options beyond the 1992 requirement into `save`.
void checkExploreSave(ExploreSave& save, const ExploreTexts& texts);

// Saves the ranking's first designs; a fault is reported on `err` and is status 1, else 0.
int saveTopDesigns(const ExploreSave& save, const ExploreRun& run, std::ostream& err);

}  // namespace trafo
