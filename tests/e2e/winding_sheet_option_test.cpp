// `trafo design --sheet`: the winding sheet of an accepted design, and none otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;
using testing::outputOf;

// Runs the real program from the command line and judges it by exit status, error text and the
// text that pdftotext reads back out of the PDF. The tests of design copy this accepted argument
// list, then replace a value or append options, so a run departs from it only in what is being
// tested. The explorer's test goes further: it takes the best design from the JSON of explore,
// gives it to design and compares the two sheets. The files go into a scratch folder made first
// and removed last.
const std::vector<std::string> kWorkedDesign = {
    "design", "--primary",      "230",  "--secondary",       "12,1", "--core",
    "15",     "--flux-density", "1.16", "--current-density", "3.5"};

TEST(WindingSheetOption, WritesTheSheetOfAnAcceptedDesign) {
    const std::string folder = testing::makeScratchFolder();
    auto arguments = kWorkedDesign;
    arguments.insert(arguments.end(), {"--sheet", folder + "/sheet.pdf", "--lang", "en"});
    const auto run = testing::runProgram(TRAFO_BINARY, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("\"accepted\""), std::string::npos);
    // The "-" makes pdftotext write to standard output, where the title is searched for; its
    // wording depends on the --lang en above.
    EXPECT_NE(outputOf({"pdftotext", folder + "/sheet.pdf", "-"})
                  .find("Winding sheet: trafo EI 20x25 230 V"),
              std::string::npos);
    fs::remove_all(folder);
}

TEST(WindingSheetOption, NoSheetForARefusedDesignOrAnUnwritablePath) {
    const std::string folder = testing::makeScratchFolder();
    auto refused = kWorkedDesign;
    // Index 8 is the value after --flux-density, counting "design" as 0; reordering kWorkedDesign
    // must move this index too.
    refused[8] = "1.3";  // over the flux-density limit
    refused.insert(refused.end(), {"--sheet", folder + "/sheet.pdf", "--lang", "en"});
    const auto run = testing::runProgram(TRAFO_BINARY, refused);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("--sheet: no winding sheet, the design is not accepted"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder + "/sheet.pdf"));
    auto unwritable = kWorkedDesign;
    // The folder "missing" is never created, while the design itself is the accepted one, so the
    // status 1 comes from the sheet alone.
    unwritable.insert(unwritable.end(), {"--sheet", folder + "/missing/sheet.pdf"});
    EXPECT_EQ(testing::runProgram(TRAFO_BINARY, unwritable).exitStatus, 1);
    fs::remove_all(folder);
}

// The explorer's sheet is the sheet trafo design writes for the best design's core, B and J.
TEST(WindingSheetOption, ExploreWritesTheSheetOfItsBestDesign) {
    const std::string folder = testing::makeScratchFolder();
    const auto explored = testing::runProgram(
        TRAFO_BINARY, {"explore", "--primary", "230", "--secondary", "12,1", "--cores", "14-16",
                       "--top", "1", "--json", "--sheet", folder + "/best.pdf", "--lang", "en"});
    ASSERT_EQ(explored.exitStatus, 0) << explored.err;
    const auto best = nlohmann::json::parse(explored.out)["designs"].at(0);
    // dump() writes a number with enough digits to read back as the same double, so design gets
    // exactly the explorer's B and J.
    std::vector<std::string> design = {"design",
                                       "--primary",
                                       "230",
                                       "--secondary",
                                       "12,1",
                                       "--core",
                                       best["coreNumber"].dump(),
                                       "--flux-density",
                                       best["fluxDensity"].dump(),
                                       "--current-density",
                                       best["currentDensity"].dump(),
                                       "--sheet",
                                       folder + "/design.pdf",
                                       "--lang",
                                       "en"};
    // The second run must build with the same interlayers, or its sheet describes another
    // transformer.
    if (!best["explore"]["interlayers"].get<bool>()) design.push_back("--no-interlayers");
    ASSERT_EQ(testing::runProgram(TRAFO_BINARY, design).exitStatus, 0);
    const std::string sheet = outputOf({"pdftotext", folder + "/best.pdf", "-"});
    // Without this check two empty texts would pass as equal sheets.
    EXPECT_NE(sheet.find("Winding sheet: trafo EI"), std::string::npos);
    EXPECT_EQ(sheet, outputOf({"pdftotext", folder + "/design.pdf", "-"}));

    const auto none = testing::runProgram(
        TRAFO_BINARY, {"explore", "--primary", "230", "--secondary", "12,1", "--cores", "15",
                       "--min-efficiency", "99", "--sheet", folder + "/none.pdf", "--lang", "en"});
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_NE(none.err.find("--sheet: no winding sheet, no design kept"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder + "/none.pdf"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace trafo
