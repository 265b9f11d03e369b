// `trafo explore`'s first answer as a user gets it: the lightest design within class A at 40
// degrees C on a core rated for the load, the nearest misses when nothing passes, a table that
// fits 80 columns, and the regulation of each secondary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

using testing::ProgramRun;
using testing::runProgram;

struct Requirement {
    const char* name;
    std::vector<std::string> options;  // the requirement and its mains
};

std::vector<std::string> withSecondaries(std::vector<std::string> options,
                                         const std::vector<std::string>& secondaries) {
    for (const std::string& s : secondaries) {
        options.push_back("--secondary");
        options.push_back(s);
    }
    return options;
}

const Requirement kThirtyOneVa{"ThirtyOneVa",
                               withSecondaries({"--primary", "230"}, {"12,1", "6.3,3"})};
const Requirement kSevenSecondaries{
    "SevenSecondaries", withSecondaries({"--primary", "230"}, {"5,1", "6,0.5", "9,0.8", "12,1",
                                                               "15,0.4", "24,0.5", "48,0.25"})};

ProgramRun explore(const Requirement& requirement, const std::vector<std::string>& more) {
    std::vector<std::string> arguments{"explore"};
    arguments.insert(arguments.end(), requirement.options.begin(), requirement.options.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runProgram(TRAFO_BINARY, arguments);
}

nlohmann::json exploreJson(const Requirement& requirement, std::vector<std::string> more) {
    more.push_back("--json");
    const ProgramRun run = explore(requirement, more);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// RFC 4180 rows of fields without quotes (the explorer's names hold none here), by header.
std::vector<std::map<std::string, std::string>> csvRows(const std::string& text) {
    std::vector<std::map<std::string, std::string>> rows;
    std::vector<std::string> header;
    for (std::string line : linesOf(text)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        if (header.empty()) {
            header = fields;
            continue;
        }
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) {
            row[header[i]] = fields[i];
        }
        rows.push_back(row);
    }
    return rows;
}

// The rows of the table below its header line "#  core ...".
std::vector<std::string> tableRows(const std::string& table) {
    std::vector<std::string> rows;
    bool below = false;
    for (const std::string& line : linesOf(table)) {
        if (below && !line.empty()) rows.push_back(line);
        if (line.find_first_not_of(' ') != std::string::npos &&
            line.compare(line.find_first_not_of(' '), 2, "# ") == 0) {
            below = true;
        }
    }
    return rows;
}

class FirstAnswer : public ::testing::TestWithParam<Requirement> {};

// The first row passes every default limit, and of every kept design (listed by --designs)
// none is lighter, nor as light and more efficient.
TEST_P(FirstAnswer, IsTheLightestDesignWithinClassAAtFortyDegrees) {
    const Requirement& requirement = GetParam();
    const nlohmann::json answer = exploreJson(requirement, {"--top", "1"});
    ASSERT_EQ(answer["answer"], "cores");
    ASSERT_EQ(answer["limits"]["insulationRise"], 60);
    ASSERT_EQ(answer["designs"].size(), 1u) << answer.dump(1);
    const nlohmann::json& first = answer["designs"][0];
    EXPECT_LE(first["temperatureRise"].get<double>(), 60);
    EXPECT_LE(first["mainsTolerance"]["highTemperatureRise"].get<double>(), 60);
    const double mass = first["bill"]["totalKilograms"].get<double>();

    const ProgramRun all = explore(requirement, {"--designs", "--top", "0", "--csv"});
    ASSERT_EQ(all.exitStatus, 0) << all.err;
    const auto rows = csvRows(all.out);
    ASSERT_GT(rows.size(), 1u);
    std::size_t candidates = 0;
    for (const auto& row : rows) {
        EXPECT_LE(std::stod(row.at("temperatureRise [K]")), 60);
        EXPECT_LE(std::stod(row.at("highTemperatureRise [K]")), 60);
        const double other = std::stod(row.at("totalKilograms [kg]"));
        EXPECT_GE(other, mass) << row.at("rank");
        if (other == mass) {
            EXPECT_LE(std::stod(row.at("efficiencyPercent [%]")),
                      first["efficiencyPercent"].get<double>());
        }
        candidates += std::stoul(row.at("candidates"));
    }
    EXPECT_EQ(candidates, answer["kept"].get<std::size_t>());
    EXPECT_EQ(rows[0].at("core"), std::to_string(first["coreNumber"].get<int>()));

    // The table's first row is the same design.
    const ProgramRun table = explore(requirement, {});
    const std::vector<std::string> shown = tableRows(table.out);
    ASSERT_FALSE(shown.empty()) << table.out;
    std::istringstream row(shown[0]);
    std::string rank;
    std::string core;
    row >> rank >> core;
    EXPECT_EQ(rank, "1");
    EXPECT_EQ(core, std::to_string(first["coreNumber"].get<int>()));
}

INSTANTIATE_TEST_SUITE_P(
    Requirements, FirstAnswer,
    ::testing::Values(kThirtyOneVa,
                      Requirement{"OneSecondary", {"--primary", "230", "--secondary", "12,1"}},
                      kSevenSecondaries,
                      Requirement{"SixtyHertz",
                                  {"--primary", "120", "--secondary", "24,2", "--frequency", "60"}},
                      Requirement{"OneKilowatt", {"--primary", "230", "--secondary", "100,10"}}),
    [](const ::testing::TestParamInfo<Requirement>& info) { return info.param.name; });

// The 31 VA load: the first row's core is rated for it, where sorting by mass over the old
// range took a core rated below it.
TEST(FirstAnswer, ThirtyOneVaTakesTheCoresRatedForTheLoad) {
    const nlohmann::json answer = exploreJson(kThirtyOneVa, {"--top", "0"});
    const nlohmann::json below = exploreJson(kThirtyOneVa, {"--cores", "1-40", "--top", "1"});
    std::vector<int> cores;
    for (const nlohmann::json& design : answer["designs"]) {
        cores.push_back(design["coreNumber"].get<int>());
    }
    ASSERT_FALSE(cores.empty());
    // One row a core, each core once, at most six of them.
    std::vector<int> sorted = cores;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_LE(sorted.back() - sorted.front(), 5);
    EXPECT_EQ(answer["rows"].get<std::size_t>(), cores.size());
    // Over every core the lightest design within the limits is on a smaller core.
    EXPECT_LT(below["designs"][0]["coreNumber"].get<int>(), sorted.front());
}

// 2 kW: no core of the catalogue stays within class A at 40 degrees C; the answer says for each
// core how far its nearest design is beyond which limit.
TEST(NothingPasses, TwoKilowattsShowTheNearestMissOfEachCore) {
    const Requirement twoKilowatts{"TwoKilowatts", {"--primary", "230", "--secondary", "100,20"}};
    const ProgramRun table = explore(twoKilowatts, {"--lang", "en"});
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_NE(table.out.find("No design kept."), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Nearest to the limits, core by core:"), std::string::npos);
    EXPECT_NE(table.out.find("K over 60 K"), std::string::npos) << table.out;

    const nlohmann::json answer = exploreJson(twoKilowatts, {});
    EXPECT_EQ(answer["kept"], 0);
    const nlohmann::json& cores = answer["nearestMisses"]["cores"];
    ASSERT_FALSE(cores.empty());
    for (const nlohmann::json& core : cores) {
        ASSERT_FALSE(core["design"].is_null()) << core.dump();
        ASSERT_FALSE(core["beyond"].empty());
        for (const nlohmann::json& beyond : core["beyond"]) {
            EXPECT_GT(beyond["value"].get<double>(), beyond["bound"].get<double>());
            EXPECT_EQ(beyond["bound"], 60);
        }
    }
    // Class H from 20 degrees C lets designs through.
    EXPECT_GT(exploreJson(twoKilowatts, {"--insulation-class", "H", "--ambient", "20"})["kept"], 0);
}

TEST(NothingPasses, TheRegulationLimitIsNamedWithItsExcess) {
    const ProgramRun run = explore(kThirtyOneVa, {"--max-regulation", "1", "--lang", "en"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("regulation at most 1 %"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" % over 1 %"), std::string::npos) << run.out;
}

TEST(Limits, EveryKeptDesignWithinTheRegulationAsked) {
    const nlohmann::json answer =
        exploreJson(kSevenSecondaries, {"--max-regulation", "25", "--designs", "--top", "0"});
    ASSERT_GT(answer["designs"].size(), 0u);
    for (const nlohmann::json& design : answer["designs"]) {
        const nlohmann::json& regulation = design["explore"]["regulation"];
        ASSERT_EQ(regulation.size(), 7u);
        double worst = -1e9;
        for (std::size_t k = 0; k < 7; ++k) {
            const nlohmann::json& winding = design["windings"][k + 1];
            const double voltage = winding["voltage"].get<double>();
            const double expected =
                100 * (winding["noLoadVoltage"].get<double>() - voltage) / voltage;
            EXPECT_EQ(regulation[k].get<double>(), expected);
            worst = std::max(worst, expected);
        }
        EXPECT_EQ(design["explore"]["worstRegulation"].get<double>(), worst);
        EXPECT_LE(worst, 25);
    }
}

// Tightening a limit narrows the answer: class E from 40 degrees C (75 K) keeps at least as many
// designs as class A, an ambient of 60 degrees C (40 K) fewer.
TEST(Limits, TheClassAndTheAmbientSetTheRiseAllowed) {
    const auto kept = [](std::vector<std::string> options) {
        return exploreJson(kThirtyOneVa, options)["kept"].get<int>();
    };
    const int classA = kept({});
    EXPECT_GE(kept({"--insulation-class", "E"}), classA);
    EXPECT_LT(kept({"--ambient", "60"}), classA);
    const nlohmann::json hot = exploreJson(kThirtyOneVa, {"--ambient", "60", "--top", "0"});
    EXPECT_EQ(hot["limits"]["insulationRise"], 40);
    for (const nlohmann::json& design : hot["designs"]) {
        EXPECT_LE(design["mainsTolerance"]["highTemperatureRise"].get<double>(), 40);
    }
}

TEST(Table, FitsEightyColumnsAndWideShowsEveryColumn) {
    for (const Requirement& requirement : {kThirtyOneVa, kSevenSecondaries}) {
        for (const std::vector<std::string>& asked :
             {std::vector<std::string>{},
              {"--designs", "--top", "30"},
              {"--copper-price", "12", "--iron-price", "3"}}) {
            for (const char* language : {"cs", "en"}) {
                std::vector<std::string> options = asked;
                options.insert(options.end(), {"--lang", language});
                const ProgramRun run = explore(requirement, options);
                ASSERT_EQ(run.exitStatus, 0) << run.err;
                ASSERT_FALSE(tableRows(run.out).empty());
                for (const std::string& line : linesOf(run.out)) {
                    EXPECT_LE(line.size(), 80u) << requirement.name << ": " << line;
                    EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size()) << line;
                }
            }
        }
    }
    const ProgramRun wide =
        explore(kThirtyOneVa, {"--wide", "--copper-price", "12", "--lang", "en"});
    for (const char* header : {"interl.", "Pfe W", "Pcu W", "Cu g", "high I0 A", "cost", "reg %",
                               "high K", "res %", "mass kg"}) {
        EXPECT_NE(wide.out.find(header), std::string::npos) << header;
    }
    EXPECT_NE(wide.out.find("high: at high mains, 253 V (+10 %)"), std::string::npos);
}

// Prices so large that the costs are the widest cells: each column keeps a blank between it
// and the next.
TEST(Table, ColumnsNeverRunTogether) {
    const ProgramRun run = explore(kThirtyOneVa, {"--copper-price", "1e9", "--iron-price", "1e9"});
    const std::vector<std::string> rows = tableRows(run.out);
    ASSERT_FALSE(rows.empty());
    for (const std::string& row : rows) {
        std::istringstream fields(row);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        // #, core number, name (two words), B, J, eff, rise, high, reg, res, mass, cost and the
        // front's mark.
        ASSERT_GE(words.size(), 13u) << row;
        for (std::size_t i = 4; i < 13; ++i) {
            if (i == 5) continue;  // J: a range, or a whole number
            EXPECT_NE(words[i].find('.'), std::string::npos) << row;
            EXPECT_EQ(words[i].find('.'), words[i].rfind('.')) << row;
        }
    }
}

TEST(Csv, HeadersCarryUnitsAndARegulationForEachSecondary) {
    const ProgramRun run = explore(kSevenSecondaries, {"--csv", "--top", "3"});
    const std::string header = linesOf(run.out).at(0);
    for (const char* name :
         {"fluxDensity [T]", "currentDensity [A/mm2]", "temperatureRise [K]", "totalKilograms [kg]",
          "worstRegulation [%]", "regulation1 [%]", "regulation7 [%]"}) {
        EXPECT_NE(header.find(name), std::string::npos) << name;
    }
    const auto rows = csvRows(run.out);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        double worst = -1e9;
        for (int k = 1; k <= 7; ++k) {
            worst = std::max(worst, std::stod(row.at("regulation" + std::to_string(k) + " [%]")));
        }
        EXPECT_EQ(std::stod(row.at("worstRegulation [%]")), worst);
    }
}

}  // namespace
}  // namespace trafo
