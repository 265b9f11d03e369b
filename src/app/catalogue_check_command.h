// `trafo catalogue --check FILE`: reads a catalogue file of cores or wires as --catalogue or
// --wires would and says what it holds.
#pragma once

#include "cli/command_line.h"

namespace trafo {

// Status 0 with "FILE: N wires, ..." on standard output; a file refused is a usage error
// naming the file, the line and the field (status 2).
Subcommand addCatalogueCheckCommand(CLI::App& program);

}  // namespace trafo
