// What `trafo printout` is asked to do; a module runs it (documents/printout_renderers.h).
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

}  // namespace trafo
