// The manual page is clean, and the manual, the README's command-line section and the program
// agree on the options: each one the program takes is in both, each one they name it takes.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "run_program.h"

namespace trafo {
namespace {

using testing::readFile;
using testing::runProgram;

const std::string kManual = std::string(TRAFO_SOURCE_DIR) + "/man/trafo.1";

std::set<std::string> matches(const std::string& text, const std::regex& pattern, int group,
                              const std::string& prefix) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        found.insert(prefix + (*it)[group].str());
    }
    return found;
}

// "Fl -window" in the manual's source.
std::set<std::string> manualOptions() {
    return matches(readFile(kManual), std::regex(R"(Fl -([a-z][a-z-]*))"), 1, "--");
}

// The options named in the README's section "Command line", up to the next section.
std::set<std::string> readmeOptions() {
    const std::string readme = readFile(std::string(TRAFO_SOURCE_DIR) + "/README.md");
    const std::size_t start = readme.find("\n## Command line\n");
    if (start == std::string::npos) return {};
    const std::size_t end = readme.find("\n## ", start + 1);
    return matches(readme.substr(start, end - start),
                   std::regex(R"((^|[^a-z0-9-])(--[a-z][a-z-]*[a-z]))"), 2, "");
}

// The program's own list: "--window", "design --primary", ...
std::set<std::string> programOptions() {
    const auto run = runProgram(TRAFO_BINARY, {"--list-options"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::set<std::string> names;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        names.insert(line.substr(line.find_last_of(' ') + 1));
    }
    return names;
}

TEST(DocumentedOptions, ManualHasNoLintWarnings) {
    const auto run = runProgram("/usr/bin/mandoc", {"-T", "lint", kManual});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "");
}

TEST(DocumentedOptions, ManualAndReadmeNameExactlyTheProgramsOptions) {
    const std::set<std::string> program = programOptions();
    ASSERT_TRUE(program.contains("--window") && program.contains("--primary"));
    const std::set<std::string> manual = manualOptions();
    const std::set<std::string> readme = readmeOptions();
    for (const std::string& option : program) {
        EXPECT_TRUE(manual.contains(option)) << option << " is not in the manual";
        EXPECT_TRUE(readme.contains(option)) << option << " is not in the README";
    }
    for (const std::string& option : manual) {
        EXPECT_TRUE(program.contains(option)) << "the manual names " << option;
    }
    for (const std::string& option : readme) {
        EXPECT_TRUE(program.contains(option)) << "the README names " << option;
    }
}

}  // namespace
}  // namespace trafo
