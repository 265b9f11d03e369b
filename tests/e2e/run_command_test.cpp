// The tests' way of running a tool: each word reaches it as given, with no shell to split or
// expand it, and a tool that is not there reads as a shell would report it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_program.h"

namespace trafo {
namespace {

TEST(RunCommand, WordsReachTheCommandAsGiven) {
    EXPECT_EQ(testing::outputOf({"printf", "%s|", "a  b", "it's", "\"$HOME\"", "; echo x", "*"}),
              "a  b|it's|\"$HOME\"|; echo x|*|");
}

TEST(RunCommand, PathWithBlanksAndQuotes) {
    const std::string folder = testing::makeScratchFolder();
    const std::string path = folder + "/it's a \"sheet\"; rm -rf .pdf";
    std::ofstream(path) << "kept\n";
    EXPECT_EQ(testing::outputOf({"cat", path}), "kept\n");
    std::filesystem::remove_all(folder);
}

TEST(RunCommand, StatusInputAndErrorOutput) {
    const testing::ProgramRun run =
        testing::runCommand({"sh", "-c", "cat; echo no >&2; exit 3"}, "typed");
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.out, "typed");
    EXPECT_EQ(run.err, "no\n");
    const testing::ProgramRun missing = testing::runCommand({"trafo-no-such-command"});
    EXPECT_EQ(missing.exitStatus, 127);
    EXPECT_EQ(missing.out, "");
}

}  // namespace
}  // namespace trafo
