// What `trafo printout` does once its options are parsed: the stream laid out as the printer
// would print it, rendered and written.
#pragma once

#include <iosfwd>
#include <string>

namespace trafo {

struct PrintoutOptions {
    std::string input;   // "-" reads standard input
    std::string output;  // empty or "-": standard output
    std::string format;  // empty: by the output's name, else text
    std::string paper = "fanfold";
    double dotsPerInch = 150;
};

// Converts the stream; what the printer skipped is reported on `err`. 0 when the document is
// written, 1 when the input or the output fails, 2 for a bad format or paper.
int runPrintout(const PrintoutOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace trafo
