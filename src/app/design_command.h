// `trafo design`: one pass of the design calculations without a screen, printed as JSON.
#pragma once

#include "cli/command_line.h"

namespace trafo {

// The subcommand and its options. Its run prints the record and the outcome on standard
// output and returns 0; a floating-point fault in a step, where the dialogue would end with a
// run-time error, is the outcome refused with reason calculationFault and the error number,
// and returns 1. A bad command line is a usage error naming the option (status 2).
Subcommand addDesignCommand(CLI::App& program);

}  // namespace trafo
