// The mains frequency and the loss number as choices: the formulas follow them, bad values are
// refused by name, and without them nothing changes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

// Runs the built program's design command on one transformer and reads its JSON record to see how
// the mains frequency and the loss number act on the result. workedDesign builds the argument
// list, in which the current density and the trailing options vary, and designOf runs it and
// parses standard output. The tests compare such records with hand-worked figures, while the
// default-value and bad-value tests call the program directly, because they need the raw text or
// the exit status.
std::vector<std::string> workedDesign(const std::string& currentDensity,
                                      std::vector<std::string> extra) {
    std::vector<std::string> arguments{
        "design", "--primary",      "230",  "--secondary",       "12,1",        "--core",
        "15",     "--flux-density", "1.16", "--current-density", currentDensity};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

nlohmann::json designOf(const std::vector<std::string>& arguments) {
    const testing::ProgramRun run = testing::runProgram(TRAFO_BINARY, arguments);
    // A function that returns a value cannot use ASSERT_EQ, so after a failed run the parse still
    // happens; on empty output it throws, which googletest reports as a failure of the calling
    // test.
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

TEST(MainsSettings, SixtyHertzScalesTheTurnsPerVoltByFiftyOverSixty) {
    const nlohmann::json fifty = designOf(workedDesign("4", {}));
    const nlohmann::json sixty = designOf(workedDesign("4", {"--frequency", "60"}));
    EXPECT_EQ(sixty["mainsFrequency"].get<double>(), 60);
    const double nV50 = fifty["turnsPerVolt"].get<double>();
    const double nV60 = sixty["turnsPerVolt"].get<double>();
    EXPECT_NEAR(nV60, nV50 * 50 / 60, 1e-12);
    EXPECT_NEAR(nV60, 7.19110, 5e-6);
    // 230 V x 7.19110 = 1653.95; 12 V x 7.19110 x 1.142857 = 98.62
    EXPECT_EQ(sixty["windings"][0]["turns"].get<double>(), 1654);
    EXPECT_EQ(sixty["windings"][1]["turns"].get<double>(), 99);
    EXPECT_EQ(sixty["outcome"]["status"], "accepted");
}

// Worked by hand for core 15 (m = 0.44 kg) and the 12 W secondary: P_Fe = (16 - 12) / 2 = 2 W,
// B_rec = sqrt(2 / (0.44 x 1.1 x 1.3)) = sqrt(3.17864) = 1.78287, shown 1.783; at B = 1.16 the
// core loss is 1.1 x 1.3456 x 0.44 x 1.3 = 0.846652 W instead of 2.001 W.
TEST(MainsSettings, LossNumberDrivesRecommendedFluxDensityAndCoreLoss) {
    const nlohmann::json design = designOf(workedDesign("3.5", {"--loss-number", "1.1"}));
    // The record holds a float widened to double, so an exact comparison has to round 1.1 to float
    // first; the double 1.1 would differ from it.
    EXPECT_EQ(design["lossNumber"].get<double>(), static_cast<double>(1.1f));
    EXPECT_EQ(design["recommendedFluxDensity"].get<double>(), 1.783);
    EXPECT_NEAR(design["coreLoss"].get<double>(), 0.846652, 5e-7);
    EXPECT_EQ(design["outcome"]["status"], "accepted");
}

TEST(MainsSettings, TypedDefaultsGiveTheDefaultRecordBitForBit) {
    const testing::ProgramRun plain = testing::runProgram(TRAFO_BINARY, workedDesign("3.5", {}));
    const testing::ProgramRun typed = testing::runProgram(
        TRAFO_BINARY, workedDesign("3.5", {"--frequency", "50", "--loss-number", "2.6"}));
    EXPECT_EQ(plain.exitStatus, 0);
    // Compares the raw text, so key order and number formatting count as well as the values.
    EXPECT_EQ(typed.out, plain.out);
}

struct BadValue {
    const char* option;
    const char* value;
};

class MainsSettingsBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(MainsSettingsBadValue, IsRefusedByNameWithStatusTwo) {
    const testing::ProgramRun run = testing::runProgram(
        TRAFO_BINARY, workedDesign("3.5", {GetParam().option, GetParam().value}));
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(GetParam().option), std::string::npos) << run.err;
}

// 55 is a well-formed number between the two frequencies used above, and 1e300 fits a double but
// lies far beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainsSettingsBadValue,
    ::testing::Values(BadValue{"--frequency", "55"}, BadValue{"--frequency", "0"},
                      BadValue{"--frequency", "sixty"}, BadValue{"--loss-number", "0"},
                      BadValue{"--loss-number", "-1.1"}, BadValue{"--loss-number", "abc"},
                      BadValue{"--loss-number", "1e300"}));

}  // namespace
}  // namespace trafo
