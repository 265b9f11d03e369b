// `trafo explore`'s options as one table: the command line registers it, its usage line is
// made from it, and the explorer page's endpoints take the fields it names.
#pragma once

#include <string>

#include "app/explore_run.h"
#include "cli/option_table.h"

namespace trafo {

// Every row takes its text as typed into `texts` (toOptions reads them all, so the messages
// come in the same order wherever they were given). A row with a `field` is also a field of
// the explorer page's request: a Repeated row a list of texts, any other a text or a number.
OptionTable exploreOptionTable(ExploreTexts& texts);

}  // namespace trafo
