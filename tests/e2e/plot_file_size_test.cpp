// The plot of a sweep of every core, tens of thousands of designs, stays a file one can open:
// its SVG under a megabyte, the front and the best design in it.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace trafo {
namespace {

TEST(PlotFile, TheSvgOfASweepOfEveryCoreStaysUnderAMegabyte) {
    const std::string path = testing::makeScratchFolder() + "/every-core.svg";
    const testing::ProgramRun run = testing::runProgram(
        TRAFO_BINARY,
        {"explore", "--primary", "230", "--secondary", "12,1", "--secondary", "6.3,3", "--cores",
         "1-40", "--interlayers", "both", "--top", "1", "--plot", path, "--lang", "en"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string svg = testing::readFile(path);
    EXPECT_LT(svg.size(), 1'000'000u);
    int dots = 0;
    for (std::size_t at = svg.find("fill-opacity:0.75;"); at != std::string::npos;
         at = svg.find("fill-opacity:0.75;", at + 1)) {
        ++dots;
    }
    EXPECT_GT(dots, 1000);
    for (const char* text : {"Pareto front", "best design"}) {
        EXPECT_NE(svg.find(std::string(">") + text + "<"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace trafo
