// `trafo printout`: a saved printer stream turned into a PDF, a PNG or plain text.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/command_line.h"
#include "documents/printout_run.h"

namespace trafo {

// The subcommand's argument and options, each taken into `options` as it is given.
OptionTable printoutOptionTable(PrintoutOptions& options);

// Adds the subcommand's arguments and options to `command` (the `printout` subcommand, or an
// app of its own).
void registerPrintoutOptions(CLI::App& command, PrintoutOptions& options);

// The subcommand `trafo printout` on the program's App.
Subcommand addPrintoutCommand(CLI::App& program);

}  // namespace trafo
