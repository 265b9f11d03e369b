// The program installed with `cmake --install` finds its English catalogue beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using trafo::testing::readFile;

TEST(InstalledProgram, ShowsEnglishFromTheInstalledCatalogue) {
    const std::string prefix = trafo::testing::makeScratchFolder() + "/prefix";
    // The log lies beside the prefix, not in it: the shell opens it before cmake runs, when the
    // prefix folder does not exist yet.
    const std::string install = std::string(TRAFO_CMAKE) + " --install " + TRAFO_BUILD_TREE +
                                " --prefix " + prefix + " > " + prefix + ".log 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readFile(prefix + ".log");
    const fs::path program = fs::path(prefix) / "bin/trafo";
    ASSERT_TRUE(fs::exists(program));
    // The catalogue goes to the share/locale folder of the prefix.
    const bool installed = fs::exists(fs::path(prefix) / "share/locale/en/LC_MESSAGES/trafo.mo");
    ASSERT_TRUE(installed);

    const std::string scratch = trafo::testing::makeScratchFolder();
    // The installed copy is run, not the one in the build tree. It gets a single key and then the
    // end of its input, hence status 3 below.
    const auto run = trafo::testing::runProgram(
        program.string(), {"--keys", "-", "--screens", scratch, "--lang", "en"}, "x");
    EXPECT_EQ(run.exitStatus, 3) << run.err;
    const std::string title = readFile(scratch + "/0001.txt");
    // Both texts must be on the first screen, in English, for the installed catalogue to count as
    // found.
    EXPECT_NE(title.find("Transformer design with EI cores"), std::string::npos) << title;
    EXPECT_NE(title.find("Continue with <RETURN>"), std::string::npos) << title;
}

}  // namespace
