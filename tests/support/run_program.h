// Running the built trafo program from a test: arguments in, exit status and output back.
#pragma once

#include <string>
#include <vector>

#include "scratch_folder.h"

namespace trafo::testing {

struct ProgramRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs the program with the arguments; `input` goes to its standard input.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input = {});

std::string readFile(const std::string& path);

}  // namespace trafo::testing
