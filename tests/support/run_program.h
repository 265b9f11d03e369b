// Running the built trafo program, or any command, from a test: arguments in, exit status and
// output back.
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

// Runs a command found on PATH, as a shell would find it, but with no shell between: each word
// reaches the command as given, blanks and quotes and all. One that cannot be started ends
// with status 127, as from a shell, and no output.
ProgramRun runCommand(const std::vector<std::string>& command, const std::string& input = {});

// What the command wrote to its standard output (its standard error is kept out of the log).
std::string outputOf(const std::vector<std::string>& command);

std::string readFile(const std::string& path);

}  // namespace trafo::testing
