// `trafo explore` with DC outputs: the rows are simulated in rank order, those outside the DC
// tolerance dropped and the next taken, the rest counted as not simulated; centre taps, a dual
// primary and taps go into the sweep's windings.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

using testing::ProgramRun;
using testing::runProgram;

// Takes the arguments by value, as it adds the command in front and --json at the end. A wrong
// exit status is recorded without stopping, since a fatal assertion cannot be used in a function
// that returns a value; output that is not JSON then makes parse throw, which also fails the test.
nlohmann::json exploreJson(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "explore");
    arguments.push_back("--json");
    const ProgramRun run = runProgram(TRAFO_BINARY, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

// Checks the counts of each answer against one another first, then each shown design's simulated
// output against the voltage asked for.
TEST(DcExplore, EveryShownDesignsSimulatedDcIsWithinTheTolerance) {
    // Covers the three capacitor kinds besides the default, a tolerance set by option, and a DC
    // output next to an ordinary secondary.
    const std::vector<std::vector<std::string>> cases{
        {"--dc", "12,1"},
        {"--dc", "15,0.5,centre-tap"},
        {"--dc", "15,0.5,dual"},
        {"--dc", "5,0.1,half-wave", "--dc-tolerance", "3"},
        {"--secondary", "6.3,1", "--dc", "12,1", "--designs", "--top", "20"},
    };
    for (const std::vector<std::string>& c : cases) {
        SCOPED_TRACE(c[1]);
        std::vector<std::string> arguments{"--primary", "230"};
        arguments.insert(arguments.end(), c.begin(), c.end());
        const nlohmann::json answer = exploreJson(arguments);
        const nlohmann::json& dc = answer["dc"];
        const std::size_t shown = answer["designs"].size();
        ASSERT_GT(shown, 0u);
        // Each simulated row is either shown or dropped: with 3 shown and 2 dropped, 5 were
        // simulated.
        EXPECT_EQ(dc["simulated"].get<std::size_t>(), shown + dc["dropped"].get<std::size_t>());
        // Dropped rows are not part of "rows": it is the sum of those shown and those never
        // simulated.
        EXPECT_EQ(answer["rows"].get<std::size_t>(), shown + dc["notSimulated"].get<std::size_t>());
        const double tolerance = dc["tolerancePercent"].get<double>() / 100;
        for (const nlohmann::json& design : answer["designs"]) {
            // Each case asks for a single DC output, so the last one is the only one.
            const nlohmann::json& out = design["dc"].back();
            const double asked = out["asked"]["voltage"].get<double>();
            const double mean = out["simulation"]["nominalMains"]["meanDcVoltage"].get<double>();
            // The tolerance is a share of the asked voltage: 3 percent of 5 V lets the mean lie up
            // to 0.15 V away on either side.
            EXPECT_LE(std::abs(mean - asked), tolerance * asked);
            EXPECT_TRUE(out["withinCurrentDensity"].get<bool>());
            const nlohmann::json& designed = out["designedWinding"];
            // For a centre-tapped winding acWinding holds the voltage of one half, while the
            // designed winding is the whole: twice as much. Otherwise the two are the same.
            EXPECT_EQ(designed["voltage"].get<double>(),
                      (out["acWinding"]["centreTapped"].get<bool>() ? 2 : 1) *
                          out["acWinding"]["voltage"].get<double>());
            // "winding" is an index into "windings", where 0 is the primary.
            const nlohmann::json& winding = design["windings"][out["winding"].get<std::size_t>()];
            if (out["acWinding"]["centreTapped"].get<bool>()) {
                // An even number of turns puts the centre tap at a whole turn.
                EXPECT_EQ(std::fmod(winding["turns"].get<double>(), 2), 0);
            }
        }
    }
}

// Two runs that differ only in the tolerance. The narrower band may drop as many rows as the wider
// one but not fewer.
TEST(DcExplore, ATighterToleranceDropsMoreAndSimulatesOnlyUntilTheRowsAreKept) {
    const nlohmann::json loose = exploreJson(
        {"--primary", "230", "--dc", "12,1", "--designs", "--top", "5", "--dc-tolerance", "5"});
    const nlohmann::json tight = exploreJson(
        {"--primary", "230", "--dc", "12,1", "--designs", "--top", "5", "--dc-tolerance", "0.5"});
    EXPECT_EQ(loose["designs"].size(), 5u);
    EXPECT_GE(tight["dc"]["dropped"].get<int>(), loose["dc"]["dropped"].get<int>());
    // Simulation stops once the five rows are kept, so well over a hundred rows of the sweep must
    // remain that were never simulated.
    EXPECT_GT(loose["dc"]["notSimulated"].get<int>(), 100);
}

// Looks at the two forms of output meant for reading and for spreadsheets: the table needs its DC
// column and the note on the simulation, the CSV its three DC columns next to one another in this
// order.
TEST(DcExplore, TheTableAndTheCsvCarryTheSimulatedDc) {
    const ProgramRun table = runProgram(TRAFO_BINARY, {"explore", "--primary", "230", "--dc",
                                                       "12,1", "--top", "3", "--lang", "en"});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    EXPECT_NE(table.out.find("DC1 V"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("DC outputs simulated on"), std::string::npos) << table.out;
    const ProgramRun csv = runProgram(
        TRAFO_BINARY, {"explore", "--primary", "230", "--dc", "12,1", "--top", "3", "--csv"});
    ASSERT_EQ(csv.exitStatus, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::string header;
    std::getline(lines, header);
    EXPECT_NE(header.find(",dc1Voltage [V],dc1MeanVoltage [V],dc1RipplePercent [%]"),
              std::string::npos)
        << header;
    std::string first;
    std::getline(lines, first);
    // The asked voltage, standing as a field of its own between two commas in the first row.
    EXPECT_NE(first.find(",12,"), std::string::npos) << first;
    // Without --dc the outputs have none of it.
    const ProgramRun plain = runProgram(
        TRAFO_BINARY, {"explore", "--primary", "230", "--secondary", "12,1", "--top", "3"});
    EXPECT_EQ(plain.out.find("DC"), std::string::npos) << plain.out;
}

// The sweep works with whole windings: two halves of 115 V count as one primary of 230 V, and 2x12
// as one secondary of 24 V.
TEST(DcExplore, CentreTapsDualPrimaryAndTapsGoIntoTheSweep) {
    const nlohmann::json answer =
        exploreJson({"--primary", "2x115", "--secondary", "2x12,1", "--top", "3"});
    ASSERT_GT(answer["designs"].size(), 0u);
    for (const nlohmann::json& design : answer["designs"]) {
        EXPECT_EQ(design["windings"][0]["voltage"], 230);
        // Both halves must have the same whole number of turns, so the turns of the whole have to
        // be even.
        EXPECT_EQ(std::fmod(design["windings"][0]["turns"].get<double>(), 2), 0);
        EXPECT_EQ(design["windings"][1]["voltage"], 24);
        EXPECT_EQ(std::fmod(design["windings"][1]["turns"].get<double>(), 2), 0);
    }
    const nlohmann::json tapped = exploreJson(
        {"--primary", "230", "--primary-taps", "220,240", "--secondary", "12,1", "--top", "3"});
    ASSERT_GT(tapped["designs"].size(), 0u);
    // The whole primary is wound for the highest mains, here 240 V; 230 V and 220 V are reached on
    // taps within it.
    EXPECT_EQ(tapped["designs"][0]["windings"][0]["voltage"], 240);
}

TEST(DcExplore, TheBestDesignsSheetIsTheSimulatedOneWithItsLeads) {
    const std::string folder = testing::makeScratchFolder();
    const std::string pdf = folder + "/best.pdf";
    // One run writes both the JSON and the sheet, so the two describe the same design and can be
    // compared.
    const ProgramRun run =
        runProgram(TRAFO_BINARY, {"explore", "--primary", "230", "--primary-taps", "240", "--dc",
                                  "12,1", "--top", "1", "--json", "--sheet", pdf, "--lang", "en"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json best = nlohmann::json::parse(run.out)["designs"][0];
    std::string text = testing::outputOf({"pdftotext", "-raw", pdf, "-"});
    // Line ends become spaces, so that a phrase broken over two lines of the sheet is still found.
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    for (const std::string& part :
         {std::string("tap for 230 V mains at turn "), std::string("for 240 V mains"),
          std::string("DC output 12 V 1 A from winding 1: bridge rectifier, capacitor input")}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    // "expected DC " is 12 characters long, so the number starts at expected + 12; std::stod stops
    // at the first character that is not part of it.
    const std::size_t expected = text.find("expected DC ");
    ASSERT_NE(expected, std::string::npos) << text;
    const double mean = best["dc"][0]["simulation"]["nominalMains"]["meanDcVoltage"];
    // Half a unit of the second decimal: the sheet may round the mean to two places, as 12.034 to
    // 12.03.
    EXPECT_NEAR(std::stod(text.substr(expected + 12)), mean, 0.005);
    std::filesystem::remove_all(folder);
}

// Each case pairs the arguments added after the primary with text that must appear in the error
// output. The case of six secondaries and two DC outputs has one winding too many, and the empty
// one gives no winding to design at all.
TEST(DcExplore, BadInputNamesTheOptionWithStatus2) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--dc", "0,1"}, "--dc: "},
        {{"--dc", "12,1,sideways"}, "--dc: "},
        {{"--dc", "5,0.1,half-wave,choke"}, "--dc: "},
        {{"--secondary", "12,1", "--primary-taps", "500"}, "--primary-taps: "},
        {{"--secondary", "2x,1"}, "--secondary: "},
        {{"--dc", "12,1", "--ripple", "0"}, "--ripple: "},
        {{"--secondary", "1,1", "--secondary", "1,1", "--secondary", "1,1", "--secondary", "1,1",
          "--secondary", "1,1", "--secondary", "1,1", "--dc", "5,1", "--dc", "6,1"},
         "--dc: "},
        {{}, "--secondary"},
    };
    for (const auto& [rest, message] : cases) {
        SCOPED_TRACE(message);
        std::vector<std::string> arguments{"explore", "--primary", "230"};
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        const ProgramRun run = runProgram(TRAFO_BINARY, arguments);
        EXPECT_EQ(run.exitStatus, 2) << run.out;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    // Run apart from the table, since there the primary is always a good one.
    const ProgramRun dual =
        runProgram(TRAFO_BINARY, {"explore", "--primary", "2x", "--secondary", "12,1"});
    EXPECT_EQ(dual.exitStatus, 2);
    EXPECT_NE(dual.err.find("--primary: "), std::string::npos) << dual.err;
}

}  // namespace
}  // namespace trafo
