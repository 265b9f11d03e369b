// --estimate run as the program: 1992 changes no byte, physical adds its estimate beside the
// record and judges the explorer's designs, and bad values are usage errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

// Splits the command at whitespace, so no argument, not even a path, may contain a blank. --lang
// en goes on at the end because the tests look for English texts in the output.
testing::ProgramRun run(const std::string& command) {
    std::vector<std::string> arguments;
    std::istringstream words(command);
    for (std::string word; words >> word;) arguments.push_back(word);
    arguments.insert(arguments.end(), {"--lang", "en"});
    return testing::runProgram(TRAFO_BINARY, arguments);
}

// The status check is not fatal: a failed run first reports its command and error text, then parse
// throws if the output is not JSON. A design command prints JSON by itself; an explore command
// must carry --json.
nlohmann::json json(const std::string& command) {
    const testing::ProgramRun r = run(command);
    EXPECT_EQ(r.exitStatus, 0) << command << "\n" << r.err;
    return nlohmann::json::parse(r.out);
}

// The load is 12 V at 4.167 A, about 50 VA. kRefused asks for the same load and differs only in
// its core, 10 instead of 29.
constexpr const char* kDesign =
    "design --primary 230 --secondary 12,4.167 --core 29 --flux-density 1.2 --current-density 4";
// The window of core 10 is far too small for it.
constexpr const char* kRefused =
    "design --primary 230 --secondary 12,4.167 --core 10 --flux-density 1.2 --current-density 4";
// Names no output format, so that a test can add --json, --csv or --sheet, or take the table.
constexpr const char* kExplore = "explore --primary 230 --secondary 12,2 --cores 18-20";

// Runs a command with and without --estimate 1992 and compares status, output and error text
// whole. The list covers a design, one with its steel named, a refused one, and the explorer's
// table, JSON and CSV.
TEST(EstimateOption, The1992EstimateChangesNoByte) {
    for (const std::string& command :
         {std::string(kDesign), std::string(kDesign) + " --steel M400-50A", std::string(kRefused),
          std::string(kExplore), std::string(kExplore) + " --json --top 3",
          std::string(kExplore) + " --csv"}) {
        SCOPED_TRACE(command);
        const testing::ProgramRun plain = run(command);
        const testing::ProgramRun named = run(command + " --estimate 1992");
        EXPECT_EQ(named.exitStatus, plain.exitStatus);
        EXPECT_EQ(named.out, plain.out);
        EXPECT_EQ(named.err, plain.err);
    }
}

// The record stays the 1992 one; the estimate stands beside it and names its steel.
TEST(EstimateOption, PhysicalDesignCarriesBothEstimates) {
    // The grade and its source depend on the options. Loss number 3 selects M700-50A with source
    // "lossNumber", while 2.6 gives the same M530-50A and "default" as no option at all.
    const struct {
        const char* options;
        const char* grade;
        const char* source;
    } cases[] = {
        {"", "M530-50A", "default"},
        {" --steel M800-50A", "M800-50A", "steel"},
        {" --loss-number 3", "M700-50A", "lossNumber"},
        {" --loss-number 2.6", "M530-50A", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // The plain run takes the same steel or loss number, so --estimate physical is the only
        // difference between the two records.
        const nlohmann::json plain = json(std::string(kDesign) + c.options);
        nlohmann::json physical = json(std::string(kDesign) + c.options + " --estimate physical");
        // A copy, not a reference: the next line erases this block from the record, and a
        // reference into it would dangle.
        const nlohmann::json estimate = physical["physicalEstimate"];
        // With the block gone the rest must equal the plain record, which shows that the estimate
        // adds one key and changes no other.
        physical.erase("physicalEstimate");
        EXPECT_EQ(physical, plain);
        EXPECT_EQ(estimate["estimate"], "physical");
        EXPECT_EQ(estimate["steel"]["grade"], c.grade);
        EXPECT_EQ(estimate["steel"]["source"], c.source);
        EXPECT_EQ(estimate["status"], "settled");
        EXPECT_EQ(estimate["windings"].size(), 2u);
        // What goes in must come out as load, copper loss and core loss. The tolerance is
        // relative, 1e-9 of the sum, so it leaves room for rounding only.
        const double balance = estimate["outputPower"].get<double>() +
                               estimate["copperLoss"].get<double>() +
                               estimate["coreLoss"].get<double>();
        EXPECT_NEAR(estimate["inputPower"].get<double>(), balance, 1e-9 * balance);
    }
    // A warmer room and a lossier stack: a higher rise and core loss.
    const nlohmann::json base = json(std::string(kDesign) + " --estimate physical");
    // The defaults are an ambient of 40 and a building factor of 1.2, as the sheet's text below
    // shows, so this run raises both.
    const nlohmann::json warm =
        json(std::string(kDesign) + " --estimate physical --ambient 60 --building-factor 1.5");
    EXPECT_EQ(warm["physicalEstimate"]["ambient"], 60);
    EXPECT_GT(warm["physicalEstimate"]["coreLoss"].get<double>(),
              base["physicalEstimate"]["coreLoss"].get<double>());
    // The room is 20 degrees warmer, so a winding that merely followed it would gain exactly 20.
    // Asking for more shows that the winding's own rise grew as well.
    EXPECT_GT(warm["physicalEstimate"]["windingTemperature"].get<double>(),
              base["physicalEstimate"]["windingTemperature"].get<double>() + 20);
    // A design the pass refuses has no estimate.
    const nlohmann::json refused = json(std::string(kRefused) + " --estimate physical");
    // json() has already required status 0: a refused design is a regular answer, told by its
    // outcome and a null estimate.
    EXPECT_EQ(refused["outcome"]["status"], "windowTooSmall");
    EXPECT_TRUE(refused["physicalEstimate"].is_null());
}

TEST(EstimateOption, BadValuesAreUsageErrors) {
    // Besides values that are malformed or out of range, three rows hold acceptable values (1.3,
    // 25 and the explorer's 1.3) that are errors only because --estimate physical is not given.
    const struct {
        std::string command;
        const char* option;
    } cases[] = {
        {std::string(kDesign) + " --estimate physics", "--estimate"},
        {std::string(kDesign) + " --estimate physical --building-factor 0.9", "--building-factor"},
        {std::string(kDesign) + " --estimate physical --building-factor x", "--building-factor"},
        {std::string(kDesign) + " --building-factor 1.3", "--building-factor"},
        {std::string(kDesign) + " --ambient 25", "--ambient"},
        {std::string(kDesign) + " --estimate physical --ambient 200", "--ambient"},
        {std::string(kExplore) + " --estimate 2024", "--estimate"},
        {std::string(kExplore) + " --building-factor 1.3", "--building-factor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const testing::ProgramRun r = run(c.command);
        EXPECT_EQ(r.exitStatus, 2);
        // A usage error leaves standard output empty; the message goes to the error stream and
        // must name the option at fault.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
    }
}

// The explorer ranks and filters by the physical figures and shows them.
TEST(EstimateOption, PhysicalExplorerRanksAndFiltersByIt) {
    const nlohmann::json answer = json(std::string(kExplore) +
                                       " --estimate physical --json --designs --top 25 --sort "
                                       "efficiency --min-efficiency 80");
    EXPECT_EQ(answer["estimate"], "physical");
    // Checks that the reason is listed, whatever its count.
    EXPECT_TRUE(answer["refused"].contains("thermalRunaway"));
    // Keeps the loop below from passing on an empty or very short list.
    ASSERT_GT(answer["designs"].size(), 5u);
    // Starts at the highest possible percentage, so the first design passes; after that none may
    // be more efficient than the one before it.
    double last = 100;
    for (const nlohmann::json& design : answer["designs"]) {
        const nlohmann::json& estimate = design["physicalEstimate"];
        const double efficiency = estimate["efficiencyPercent"].get<double>();
        EXPECT_GE(efficiency, 80);
        EXPECT_LE(efficiency, last);
        last = efficiency;
        EXPECT_EQ(design["explore"]["worstRegulation"], estimate["worstRegulation"]);
        // windings[0] is the primary, so the first secondary's regulation, at index 0, belongs to
        // windings[1].
        EXPECT_EQ(design["explore"]["regulation"][0], estimate["windings"][1]["regulationPercent"]);
        // The insulation's limit holds at high mains too, by the physical rise.
        EXPECT_LE(estimate["highMains"]["temperatureRise"].get<double>(), 60);
        // Strictly greater: a high-mains figure that merely repeated the nominal rise would fail.
        EXPECT_GT(estimate["highMains"]["temperatureRise"].get<double>(),
                  estimate["temperatureRise"].get<double>());
    }
    // The 1992 figures of the same space rank otherwise.
    EXPECT_NE(json(std::string(kExplore) +
                   " --json --designs --top 25 --sort efficiency --min-efficiency 80")["kept"],
              answer["kept"]);
}

// The smallest core wound far above its current density cannot pass its rated power through
// its primary once warm: counted as refused, by its reason.
TEST(EstimateOption, ExplorerCountsTheEstimatesRefusals) {
    // One core, one flux density (0.8 to 0.8) and two current densities (4.9 and 5) make two
    // candidates, the 2 expected below. The load is 24 V at 0.0916667 A, about 2.2 VA.
    const std::string space =
        "explore --primary 230 --secondary 24,0.0916667 --cores 8 --flux-density 0.8:0.8:0.01 "
        "--current-density 4.9:5:0.1 --steel M940-50A";
    // Both candidates pass without the physical estimate, so the refusals counted next come from
    // the estimate alone.
    EXPECT_EQ(json(space + " --json")["accepted"], 2);
    const nlohmann::json physical = json(space + " --json --estimate physical");
    EXPECT_EQ(physical["accepted"], 0);
    EXPECT_EQ(physical["refused"]["primaryOverloaded"], 2);
    // The table must tell the same counts in words, and call the steel "chosen" because the
    // command names it.
    const testing::ProgramRun table = run(space + " --estimate physical");
    EXPECT_NE(table.out.find("Estimate: physical; steel M940-50A (chosen)"), std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("refused, primary cannot carry the load (physical estimate): 2"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("accepted by the dialogue and the physical estimate: 0"),
              std::string::npos)
        << table.out;
}

// The sheet names the physical estimate and gives its figures; the 1992 one names none.
TEST(EstimateOption, WindingSheetNamesThePhysicalEstimate) {
    // The checks here do not stop the test when they fail, so the folder is still removed at the
    // end.
    const std::string folder = testing::makeScratchFolder();
    // Writes the sheet into the scratch folder and returns its text; the "-" makes pdftotext print
    // to standard output instead of to a file.
    const auto sheetText = [&folder](const std::string& command, const std::string& name) {
        const testing::ProgramRun r = run(command + " --sheet " + folder + "/" + name);
        EXPECT_EQ(r.exitStatus, 0) << command << "\n" << r.err;
        return testing::outputOf({"pdftotext", folder + "/" + name, "-"});
    };
    const std::string plain = sheetText(kDesign, "plain.pdf");
    EXPECT_EQ(plain.find("Estimate"), std::string::npos);
    const std::string physical =
        sheetText(std::string(kDesign) + " --estimate physical --steel M400-50A", "physical.pdf");
    // The building factor 1.2 and ambient 40 are defaults, as the command gives neither. The other
    // figures are pinned as printed, so a change to the model or to the rounding shows up here.
    for (const char* text :
         {"Estimate: physical; steel M400-50A (chosen), building factor 1.2, ambient 40",
          "Core loss 6.44 W", "efficiency 80.1 %", "rise 31.3 K", "above the 4.00 A/mm2 asked",
          "Secondary 1: 13.03 V at no load, 11.79 V at 4.167 A"}) {
        EXPECT_NE(physical.find(text), std::string::npos) << text << "\n" << physical;
    }
    // Here no steel is given, so the explorer's sheet must name the default grade and say so.
    const std::string explored =
        sheetText(std::string(kExplore) + " --estimate physical --top 1", "explored.pdf");
    EXPECT_NE(explored.find("Estimate: physical; steel M530-50A (default)"), std::string::npos)
        << explored;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trafo
