// `trafo design` run as a program: the JSON record of a design pass and the command-line errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

// Runs the design subcommand as a program and checks its exit status and captured output. A test
// gives its options as one string, which is split into an argument list; the output is then parsed
// as JSON or, where the exact digits matter, searched as raw text. Accepted and refused designs
// are both expected to exit with 0 and a record, a calculation fault with 1 and still a record,
// and a bad command line with 2 and no output. The tests share no state beyond the constant option
// string of one worked design.
struct CommandRun {
    int status = -1;
    std::string out;
};

// The options are words between blanks, as a shell would split them.
CommandRun runTrafoDesign(const std::string& options) {
    std::vector<std::string> arguments{"design"};
    std::istringstream words(options);
    // Extraction skips runs of blanks and knows nothing of quotes, so a value can't contain a
    // blank: "--secondary 12,1" becomes two arguments.
    for (std::string word; words >> word;) arguments.push_back(word);
    const testing::ProgramRun run = testing::runProgram(TRAFO_BINARY, arguments);
    return {run.exitStatus, run.out};
}

nlohmann::json designJson(const std::string& options) {
    const CommandRun run = runTrafoDesign(options);
    // A wrong status is recorded but doesn't stop the helper. The parser still runs, and it throws
    // if the output isn't JSON, which also fails the test.
    EXPECT_EQ(run.status, 0) << options;
    return nlohmann::json::parse(run.out);
}

constexpr const char* kWorkedDesign =
    "--primary 230 --secondary 12,1 --core 15 --flux-density 1.16 --current-density 3.5";

TEST(DesignCommand, WorkedDesignPrintsTheWholeRecord) {
    const nlohmann::json design = designJson(kWorkedDesign);
    EXPECT_EQ(design["outcome"]["status"], "accepted");
    // The expected value is a float widened to double, 2.5999999046325684. An exact comparison
    // with the double 2.6 would fail.
    EXPECT_EQ(design["lossNumber"].get<double>(), static_cast<double>(2.6f));
    EXPECT_EQ(design["secondaryPower"].get<double>(), 12);
    // The four trailing blanks are part of the name, and the comparison is exact.
    EXPECT_EQ(design["core"]["name"], "EI 20x25    ");
    EXPECT_EQ(design["inputPower"].get<double>(), 16);
    EXPECT_EQ(design["recommendedFluxDensity"].get<double>(), 1.16);
    EXPECT_EQ(design["recommendedCurrentDensity"].get<double>(), 3.27);
    EXPECT_EQ(design["heightReserve"].get<double>(), 14.706);
    EXPECT_NEAR(design["efficiencyPercent"].get<double>(), 75.78329, 5e-6);
    EXPECT_NEAR(design["temperatureRise"].get<double>(), 33.34456, 5e-6);
    // Must stop the test on a wrong size: design is const, and the library's const operator[]
    // doesn't check the index used below.
    ASSERT_EQ(design["windings"].size(), 2u);
    EXPECT_EQ(design["windings"][0]["turns"].get<double>(), 1985);
    EXPECT_EQ(design["windings"][0]["current"].get<double>(), 0.082);
    EXPECT_EQ(design["windings"][1]["turns"].get<double>(), 118);
    EXPECT_EQ(design["windings"][1]["wireDiameter"].get<double>(), 0.6);
    EXPECT_NEAR(design["windings"][1]["noLoadVoltage"].get<double>(), 13.833448, 5e-7);
}

// The bill of materials of the worked design: 246.14 m of 0.17 mm wire, 50.06 g, and 14.632 m
// of 0.6 mm, 37.07 g, on 0.44 kg of iron.
TEST(DesignCommand, AcceptedDesignCarriesItsBillOfMaterials) {
    // Held by value because designJson returns a temporary; a reference into it would dangle after
    // this statement.
    const nlohmann::json bill = designJson(kWorkedDesign)["bill"];
    ASSERT_EQ(bill["windings"].size(), 2u);
    EXPECT_NEAR(bill["windings"][0]["lengthMetres"].get<double>(), 246.14, 1e-9);
    EXPECT_NEAR(bill["windings"][0]["copperGrams"].get<double>(), 50.06, 0.01);
    EXPECT_NEAR(bill["windings"][1]["lengthMetres"].get<double>(), 14.632, 1e-9);
    EXPECT_NEAR(bill["windings"][1]["copperGrams"].get<double>(), 37.07, 0.01);
    EXPECT_EQ(bill["ironKilograms"].get<double>(), 0.44);
    // Copper plus iron: 50.06 g + 37.07 g is 0.087 kg, and with 0.44 kg of iron that makes 0.527
    // kg.
    EXPECT_NEAR(bill["totalKilograms"].get<double>(), 0.527, 0.001);
    // Asks for the key itself, so a bill that is present but null would fail too.
    EXPECT_FALSE(designJson("--primary 230 --secondary 12,1 --core 14 --flux-density 1.25 "
                            "--current-density 3.5")
                     .contains("bill"));
}

TEST(DesignCommand, NumbersAreTheShortestRoundTripText) {
    const CommandRun run = runTrafoDesign(kWorkedDesign);
    // Searched in the raw text because parsing would make 16 and 16.0 equal. The comma pins the
    // end of the number, so "0.17," doesn't match 0.17000000000000001.
    EXPECT_NE(run.out.find("\"inputPower\": 16,"), std::string::npos);
    EXPECT_NE(run.out.find("\"lossNumber\": 2.5999999046325684,"), std::string::npos);
    EXPECT_NE(run.out.find("\"wireDiameter\": 0.17,"), std::string::npos);
}

TEST(DesignCommand, RefusedDesignsAreNormalAnswers) {
    // The whole outcome object is compared, so a surplus member fails as well as a wrong one.
    EXPECT_EQ(designJson("--primary 230 --secondary 12,1 --core 14 --flux-density 1.25 "
                         "--current-density 3.5 --no-interlayers")["outcome"],
              (nlohmann::json{{"status", "windowTooSmall"}, {"missingPercent", 0.6}}));
    EXPECT_EQ(designJson("--primary 230 --secondary 12,30 --core 33 --flux-density 1 "
                         "--current-density 2.5")["outcome"],
              (nlohmann::json{{"status", "noWire"}, {"winding", 1}}));
    // Differs from the worked design in the flux density alone, 1.2501 against 1.16, so that value
    // must be what brings the refusal.
    EXPECT_EQ(designJson("--primary 230 --secondary 12,1 --core 15 --flux-density 1.2501 "
                         "--current-density 3.5")["outcome"]["status"],
              "fluxDensityRefused");
    EXPECT_EQ(designJson("--primary 230 --secondary 12,1 --core 15 --flux-density 1.15 "
                         "--current-density 3.2")["outcome"]["status"],
              "currentDensityRefused");
    // 0.02 V times 0.02 A is 0.0004, which is expected to count as zero power although neither
    // option is zero.
    EXPECT_EQ(designJson("--primary 230 --secondary 0.02,0.02 --core 15 --flux-density 1 "
                         "--current-density 3")["outcome"]["reason"],
              "secondaryPowerZero");
    // The worked design has 1985 turns for 230 V, about 8.63 per volt; 0.05 V then needs about
    // 0.43 of a turn, which counts as none.
    EXPECT_EQ(designJson("--primary 0.05 --secondary 12,1 --core 15 --flux-density 1.16 "
                         "--current-density 3.5")["outcome"]["reason"],
              "primaryTurnsZero");
}

struct FaultCase {
    const char* options;
    // Compared with the record's error member: 6 in the overflow cases, 11 in the 0/0 cases.
    int error;
};

class DesignCommandFault : public ::testing::TestWithParam<FaultCase> {};

// Where the dialogue would end with a run-time error line, the answer names the error and the
// exit status is the dialogue's for a run-time error.
TEST_P(DesignCommandFault, IsARefusalWithTheErrorNumberAndStatusOne) {
    // Doesn't go through designJson, which demands status 0; here the record comes with status 1.
    const CommandRun run = runTrafoDesign(GetParam().options);
    EXPECT_EQ(run.status, 1);
    const nlohmann::json design = nlohmann::json::parse(run.out);
    EXPECT_EQ(design["outcome"], (nlohmann::json{{"status", "refused"},
                                                 {"reason", "calculationFault"},
                                                 {"error", GetParam().error}}));
}

// In the first case 1e300 times 1e10 is 1e310, above the largest double of about 1.8e308. The last
// two differ in the primary voltage alone, so the 0/0 must be met at both.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignCommandFault,
    ::testing::Values(
        // the secondary power overflows
        FaultCase{"--primary 230 --secondary 1e300,1e10 --core 15 --flux-density 1 "
                  "--current-density 3",
                  6},
        // the turns per volt overflow at the smallest flux density above 0
        FaultCase{"--primary 230 --secondary 12,1 --core 15 --flux-density 5e-324 "
                  "--current-density 3",
                  6},
        // 0 A/mm2 passes a recommendation that rounds to 0, and the primary current is 0: 0/0
        FaultCase{"--primary 1e7 --secondary 12,1 --core 15 --flux-density 0.000001 "
                  "--current-density 0",
                  11},
        FaultCase{"--primary 230 --secondary 12,1 --core 15 --flux-density 0.000001 "
                  "--current-density 0",
                  11}));

class DesignCommandLineError : public ::testing::TestWithParam<const char*> {};

TEST_P(DesignCommandLineError, ExitsWithStatusTwo) {
    const CommandRun run = runTrafoDesign(GetParam());
    EXPECT_EQ(run.status, 2);
    // Nothing may reach the output on a command-line error, so a reader of the JSON never gets
    // part of a record.
    EXPECT_TRUE(run.out.empty());
}

// In order: no primary, a letter O in the number, core 41, core 0.5, eight secondaries, a
// secondary without its current, and no current density. The rest of each line is well formed, so
// the status points to that one mistake.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignCommandLineError,
    ::testing::Values(
        "--secondary 12,1 --core 15 --flux-density 1 --current-density 3",
        "--primary 23O --secondary 12,1 --core 15 --flux-density 1 --current-density 3",
        "--primary 230 --secondary 12,1 --core 41 --flux-density 1 --current-density 3",
        "--primary 230 --secondary 12,1 --core 0.5 --flux-density 1 --current-density 3",
        "--primary 230 --secondary 1,1 --secondary 1,1 --secondary 1,1 --secondary 1,1 "
        "--secondary 1,1 --secondary 1,1 --secondary 1,1 --secondary 1,1 --core 15 "
        "--flux-density 1 --current-density 3",
        "--primary 230 --secondary 12 --core 15 --flux-density 1 --current-density 3",
        "--primary 230 --secondary 12,1 --core 15 --flux-density 1"));

}  // namespace
}  // namespace trafo
