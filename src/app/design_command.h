// `trafo design`: one pass of the design calculations without a screen, printed as JSON.
#pragma once

#include <ostream>

namespace trafo {

// argv[0] is "design", the rest its options. Prints the record and the outcome to `out` and
// returns 0; a floating-point fault in a step, where the dialogue would end with a run-time
// error, is the outcome refused with reason calculationFault and the error number, and returns
// 1; a bad command line is reported on `err` naming the option, and returns 2.
int runDesignCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace trafo
