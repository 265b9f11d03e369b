// --strict-layers from the command line: the answers say per winding whether the turns fit
// their layers, the same as the winding sheet's count, and with the option every kept design's do.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

using testing::ProgramRun;
using testing::runProgram;

// Runs trafo, parses its JSON answer and recomputes from the windings how many turns do not fit,
// to compare with what the answer itself reports. jsonOf runs a command, with builds the argument
// lists, and turnsOver does the independent count. The first test compares the two counts for
// every explored design, with and without --strict-layers; the second follows one design in which
// the option adds a layer to the primary.
nlohmann::json jsonOf(const std::vector<std::string>& arguments) {
    const ProgramRun run = runProgram(TRAFO_BINARY, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

const std::vector<std::string> kThirtyOneVa{"--primary", "230",         "--secondary",
                                            "12,1",      "--secondary", "6.3,3"};

// The first list is taken by value and extended, so calls can be nested and a shared list such as
// kThirtyOneVa is left as it was.
std::vector<std::string> with(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The winding sheet's count from the record: whole turns across the window width, times layers.
double turnsOver(const nlohmann::json& design, std::size_t k) {
    // A window 31 wide and a wire of 0.5 give 62 whole turns a layer. 700 turns in 11 layers then
    // leave 700 - 682 = 18 over; in 12 layers the difference is -44, which is raised to 0.
    const nlohmann::json& w = design["windings"][k];
    const double perLayer = std::floor(design["core"]["windowWidth"].get<double>() /
                                       w["insulatedDiameter"].get<double>());
    return std::max(0.0, w["turns"].get<double>() - w["layers"].get<double>() * perLayer);
}

TEST(StrictLayers, EachExploredDesignSaysWhetherItsTurnsFitAsTheSheetCountsThem) {
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "dialogue's count");
        std::vector<std::string> arguments =
            with(with({"explore"}, kThirtyOneVa), {"--designs", "--top", "0", "--json"});
        if (strict) arguments.push_back("--strict-layers");
        const nlohmann::json answer = jsonOf(arguments);
        // An empty list would pass the loop below without a single check, and the strict run would
        // then count no misfits for the wrong reason.
        ASSERT_GT(answer["designs"].size(), 100u);
        int short_ = 0;
        for (const nlohmann::json& design : answer["designs"]) {
            const nlohmann::json& layers = design["explore"]["layers"];
            ASSERT_EQ(layers.size(), design["windings"].size());
            for (std::size_t k = 0; k < layers.size(); ++k) {
                EXPECT_EQ(layers[k]["turnsOver"].get<double>(), turnsOver(design, k));
                EXPECT_EQ(layers[k]["turnsFit"].get<bool>(), turnsOver(design, k) == 0);
                if (!layers[k]["turnsFit"].get<bool>()) ++short_;
            }
            // The record carries layerRule just when the option was given.
            EXPECT_EQ(design["explore"].contains("layerRule"), strict);
        }
        if (strict) {
            EXPECT_EQ(short_, 0);
        } else {
            // The default run must hold designs whose turns do not fit; otherwise the zero of the
            // strict run would say nothing about the option.
            EXPECT_GT(short_, 0);
        }
    }
}

TEST(StrictLayers, DesignCountsALayerForTheTurnsTheDialoguesCountLeavesOver) {
    // Core 19 at 1.23 T and 5 A/mm2: the dialogue's 11 primary layers hold 6 turns too few.
    const std::vector<std::string> design =
        with(with({"design"}, kThirtyOneVa),
             {"--core", "19", "--flux-density", "1.23", "--current-density", "5"});
    const nlohmann::json dialogue = jsonOf(design);
    EXPECT_FALSE(dialogue.contains("layers"));
    EXPECT_EQ(dialogue["windings"][0]["layers"], 11);
    EXPECT_EQ(turnsOver(dialogue, 0), 6);
    const nlohmann::json strict = jsonOf(with(design, {"--strict-layers"}));
    EXPECT_EQ(strict["outcome"]["status"], "accepted");
    EXPECT_EQ(strict["windings"][0]["layers"], 12);
    // The twelfth primary layer has to show in the height of the build as well, not just in the
    // layer count.
    EXPECT_GT(strict["buildHeight"].get<double>(), dialogue["buildHeight"].get<double>());
    // One primary and two secondaries make three entries.
    ASSERT_EQ(strict["layers"].size(), 3u);
    for (const nlohmann::json& w : strict["layers"]) {
        EXPECT_TRUE(w["turnsFit"].get<bool>());
        EXPECT_EQ(w["turnsOver"], 0);
    }
}

}  // namespace
}  // namespace trafo
