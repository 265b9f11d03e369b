// `trafo design --sheet`: the winding sheet of an accepted design, and none otherwise.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

std::string outputOf(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    return output;
}

const std::vector<std::string> kWorkedDesign = {
    "design", "--primary",      "230",  "--secondary",       "12,1", "--core",
    "15",     "--flux-density", "1.16", "--current-density", "3.5"};

TEST(WindingSheetOption, WritesTheSheetOfAnAcceptedDesign) {
    const std::string folder = testing::makeScratchFolder();
    auto arguments = kWorkedDesign;
    arguments.insert(arguments.end(), {"--sheet", folder + "/sheet.pdf"});
    const auto run = testing::runProgram(TRAFO_BINARY, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("\"accepted\""), std::string::npos);
    EXPECT_NE(outputOf("pdftotext " + folder + "/sheet.pdf -")
                  .find("Winding sheet: trafo EI 20x25 230 V"),
              std::string::npos);
    fs::remove_all(folder);
}

TEST(WindingSheetOption, NoSheetForARefusedDesignOrAnUnwritablePath) {
    const std::string folder = testing::makeScratchFolder();
    auto refused = kWorkedDesign;
    refused[8] = "1.3";  // over the flux-density limit
    refused.insert(refused.end(), {"--sheet", folder + "/sheet.pdf"});
    const auto run = testing::runProgram(TRAFO_BINARY, refused);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("--sheet: no winding sheet, the design is not accepted"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder + "/sheet.pdf"));
    auto unwritable = kWorkedDesign;
    unwritable.insert(unwritable.end(), {"--sheet", folder + "/missing/sheet.pdf"});
    EXPECT_EQ(testing::runProgram(TRAFO_BINARY, unwritable).exitStatus, 1);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace trafo
