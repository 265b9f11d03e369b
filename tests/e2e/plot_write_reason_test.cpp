// A plot that cannot be written is reported with the system's reason, naming the file, in
// every format; the plot's file is written by the rules every document follows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "program_language.h"
#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

testing::ProgramRun explorePlot(const std::string& path) {
    return testing::runProgram(TRAFO_BINARY, {"explore", "--primary", "230", "--secondary", "12,1",
                                              "--cores", "15", "--top", "1", "--plot", path});
}

TEST(PlotWriteReason, TheSystemsReasonNamingTheFile) {
    const testing::ProgramLanguage english("en");
    const std::string folder = testing::makeScratchFolder();
    for (const char* extension : {".svg", ".png", ".pdf"}) {
        const std::string missing = folder + "/missing/plot" + extension;
        const auto run = explorePlot(missing);
        EXPECT_EQ(run.exitStatus, 1) << extension;
        EXPECT_NE(run.err.find("cannot write the plot " + missing + ": No such file or directory"),
                  std::string::npos)
            << run.err;
        // A link to a device that is always full: written in place, and the device's answer.
        const std::string full = folder + "/full" + extension;
        ASSERT_EQ(::symlink("/dev/full", full.c_str()), 0);
        const auto onFull = explorePlot(full);
        EXPECT_EQ(onFull.exitStatus, 1) << extension;
        EXPECT_NE(onFull.err.find("cannot write the plot " + full + ": No space left on device"),
                  std::string::npos)
            << onFull.err;
        EXPECT_TRUE(fs::is_symlink(full));
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace trafo
