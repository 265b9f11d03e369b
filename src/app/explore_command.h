// `trafo explore`: searches every candidate core, flux density and current density for the
// requirement, keeps the designs the dialogue accepts, ranks them and shows the best ones as a
// table, JSON or CSV, and as a plot.
#pragma once

#include "cli/command_line.h"

namespace trafo {

// The subcommand and its options. Its run writes the table (or JSON, CSV) on standard output
// and returns 0, also when no design is kept; 1 when the plot cannot be written. A bad option
// value is a usage error naming the option (status 2).
Subcommand addExploreCommand(CLI::App& program);

}  // namespace trafo
