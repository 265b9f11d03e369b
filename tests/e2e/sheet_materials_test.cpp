// The winding sheet names what a design was made of: the lamination and its catalogue, the
// bobbin, each winding's wire by its table's name, the table and the steel; the 1992 defaults'
// sheet names none of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::outputOf;
using testing::runProgram;

// Runs the trafo binary with --sheet, turns the written PDF into text with pdftotext and searches
// that text for phrases. The first test takes the expected core and wire names from the JSON of
// the same run, so sheet and record are checked against each other. The second walks a table of
// option sets, each with phrases that must appear and phrases that must not. The sheets are asked
// for in English because the phrases are matched literally, and both tests put their PDFs in a
// scratch folder.
const std::vector<std::string> kWorkedExplore = {"explore", "--primary", "230", "--secondary",
                                                 "12,1"};

// The worked requirement explored on the scrapless laminations, IEC grade 2 wire and M530-50A:
// the best design's sheet names everything its JSON names.
TEST(SheetMaterials, ExploredSheetNamesLaminationBobbinWiresAndSteel) {
    const testing::ScratchFolder folder("sheet-materials");
    const std::string sheetPath = (folder / "best.pdf").string();
    std::vector<std::string> arguments = kWorkedExplore;
    // With --top 1 the JSON list should hold just the best design, so designs[0] and the sheet
    // describe the same one.
    arguments.insert(arguments.end(),
                     {"--catalogue", "ei-scrapless", "--wires", "iec-grade2", "--steel", "M530-50A",
                      "--top", "1", "--json", "--sheet", sheetPath, "--lang", "en"});
    const auto run = runProgram(TRAFO_BINARY, arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The element is copied out, so it outlives the temporary that parse returns. at(0) throws on
    // an empty list, which fails the test instead of reading past the end.
    const auto best = nlohmann::json::parse(run.out)["designs"].at(0);
    const std::string core = best["core"]["name"];
    const std::string sheet = outputOf({"pdftotext", sheetPath, "-"});
    const std::vector<std::string> named = {
        "Core " + core + " (catalogue ei-scrapless): window",
        "Bobbin " + core + " standard: wall",
        "Wires of table iec-grade2 (DIN EN 60317-0-1:2014)",
        "steel M530-50A, 2.30 W/kg at 1.0 T",
    };
    for (const std::string& text : named) EXPECT_NE(sheet.find(text), std::string::npos) << text;
    const auto& wires = best["wires"]["windings"];
    ASSERT_EQ(wires.size(), 2u);
    for (const auto& wire : wires) {
        const std::string name = wire;
        EXPECT_NE(name.find(" mm grade 2"), std::string::npos) << name;
        // The newline pins the end of the name: a longer name that merely starts the same way
        // would not match.
        EXPECT_NE(sheet.find("wire: " + name + "\n"), std::string::npos) << name << "\n" << sheet;
    }
}

TEST(SheetMaterials, DesignSheetNamesWhatWasChosenAndNothingByDefault) {
    const testing::ScratchFolder folder("sheet-materials");
    const std::string examples = std::string(TRAFO_SOURCE_DIR) + "/docs/examples/";
    const std::vector<std::string> design = {
        "design", "--primary",         "230", "--secondary", "12,1", "--flux-density",
        "1.16",   "--current-density", "3.5"};
    // Each case adds its options to the common design command. The colon straight after "EI 20x25"
    // in the first case matters: with a catalogue named, as in the last case, a bracket follows
    // the core's name instead.
    const struct {
        std::vector<std::string> more;
        std::vector<std::string> named;
        std::vector<std::string> absent;
    } cases[] = {
        {{"--core", "15"}, {"Core EI 20x25: window"}, {"wire: ", "Wires of table", "Steel"}},
        {{"--core", "16", "--wires", "awg"},
         {"Wires of table awg (", "wire: AWG 34\n", "wire: AWG 22\n"},
         {"Steel", "steel"}},
        {{"--core", "15", "--loss-number", "1.1"},
         {"Steel of loss number 1.100 W/kg at 50 Hz"},
         {"wire: "}},
        {{"--core", "2", "--catalogue", examples + "cores.json"},
         {"Core EI 20x25 (catalogue three-1992-cores): window"},
         {"wire: ", "Bobbin"}},
    };
    int index = 0;
    for (const auto& c : cases) {
        // The index is raised before use, so the files are s1.pdf to s4.pdf and the failure
        // messages carry the same number.
        const std::string path = (folder / ("s" + std::to_string(++index) + ".pdf")).string();
        std::vector<std::string> arguments = design;
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        arguments.insert(arguments.end(), {"--sheet", path, "--lang", "en"});
        const auto run = runProgram(TRAFO_BINARY, arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string sheet = outputOf({"pdftotext", path, "-"});
        for (const std::string& text : c.named)
            EXPECT_NE(sheet.find(text), std::string::npos) << index << ": " << text << "\n"
                                                           << sheet;
        // The search minds capitals, which is why the awg case lists both "Steel" and "steel".
        for (const std::string& text : c.absent)
            EXPECT_EQ(sheet.find(text), std::string::npos) << index << ": " << text;
    }
}

}  // namespace
}  // namespace trafo
