// `trafo explore` with DC outputs shows each row's design as designed: the record, the JSON's
// figures and the CSV's are those `trafo design` gives for the row's core, B and J, on the
// windings corrected from the simulation, not the sweep's windings sized by ratio.
#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

using testing::ProgramRun;
using testing::runProgram;

// Splits at every comma and knows nothing of quotes. An empty field in the middle is kept, but one
// after a last comma is not: "a,,b" gives three fields and "a,b," gives two.
std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

// Explores each requirement twice, as JSON and as CSV, then runs `trafo design` once for each JSON
// row with that row's choices. The answer of that run is the reference for both forms of the row.
TEST(DcExploreDesigned, EachRowIsTheDesignTrafoDesignGivesForItsCoreBAndJ) {
    // The last word of each requirement is treated apart below: it is either the value of --dc,
    // which design needs too, or --designs, which is for explore alone.
    const std::vector<std::vector<std::string>> cases{
        {"--primary", "230", "--dc", "12,1"},
        {"--primary", "230", "--secondary", "6.3,1", "--dc", "15,0.5,dual"},
        {"--primary", "230", "--dc", "5,0.1,half-wave", "--designs"},
    };
    for (const std::vector<std::string>& requirement : cases) {
        SCOPED_TRACE(requirement.back());
        std::vector<std::string> explore{"explore"};
        explore.insert(explore.end(), requirement.begin(), requirement.end());
        explore.insert(explore.end(), {"--top", "3"});
        // The JSON and the CSV run differ in their last argument only, so the n-th line of one can
        // be held against the n-th row of the other.
        std::vector<std::string> json = explore;
        json.push_back("--json");
        const ProgramRun explored = runProgram(TRAFO_BINARY, json);
        ASSERT_EQ(explored.exitStatus, 0) << explored.err;
        const nlohmann::json designs = nlohmann::json::parse(explored.out)["designs"];
        ASSERT_FALSE(designs.empty());
        std::vector<std::string> csv = explore;
        csv.push_back("--csv");
        std::istringstream csvLines(runProgram(TRAFO_BINARY, csv).out);
        std::string line;
        // Takes the header off the stream, so the next line read is the row of the first design.
        std::getline(csvLines, line);
        const std::vector<std::string> header = csvFields(line);
        for (const nlohmann::json& row : designs) {
            std::vector<std::string> design{"design"};
            // Copies all but the last word. For the first case this gives --primary 230 --dc, and
            // the next line puts back 12,1; for the third case --designs is left off.
            design.insert(design.end(), requirement.begin(), requirement.end() - 1);
            if (requirement.back() != "--designs") design.push_back(requirement.back());
            // dump() writes a number with the digits needed to read the same value back, so design
            // starts from exactly the row's flux density and current density and the figures can
            // be compared for equality.
            design.insert(design.end(), {"--core", row["coreNumber"].dump(), "--flux-density",
                                         row["fluxDensity"].dump(), "--current-density",
                                         row["currentDensity"].dump()});
            // Interlayers are a choice of the row as well; without passing it on, a row that has
            // none would be compared with a design that has them.
            if (!row["explore"]["interlayers"].get<bool>()) design.push_back("--no-interlayers");
            const ProgramRun designed = runProgram(TRAFO_BINARY, design);
            ASSERT_EQ(designed.exitStatus, 0) << designed.err;
            const nlohmann::json answer = nlohmann::json::parse(designed.out);
            for (const auto& [key, value] : answer.items()) {
                // The two "dc" entries differ in shape, a plain list in the row and an object with
                // "outputs" in the answer, so they are compared on their own below. A key the row
                // lacks is passed over.
                if (key == "dc" || !row.contains(key)) continue;
                EXPECT_EQ(row[key], value) << key;
            }
            const nlohmann::json& outputs = answer["dc"]["outputs"];
            // Has to be fatal: the loop below indexes the row's list by the answer's count.
            ASSERT_EQ(row["dc"].size(), outputs.size());
            for (std::size_t k = 0; k < outputs.size(); ++k)
                EXPECT_EQ(row["dc"][k]["simulation"], outputs[k]["simulation"]) << k;
            // The CSV's row of the same rank has the same figures.
            ASSERT_TRUE(std::getline(csvLines, line));
            const std::vector<std::string> fields = csvFields(line);
            // With unequal counts, a column number found in the header would point at another
            // figure in the row, or past its end.
            ASSERT_EQ(fields.size(), header.size()) << line;
            // The names are matched as prefixes, as a header may carry more after the name, such
            // as a unit. If no column matches, the search stops at header.size() and the assertion
            // below fails before the index is used.
            for (const char* figure : {"efficiencyPercent", "copperLoss", "copperGrams"}) {
                std::size_t column = 0;
                while (column < header.size() && header[column].rfind(figure, 0) != 0) ++column;
                ASSERT_LT(column, header.size()) << figure;
                // The mass of copper lies inside "bill" in the JSON, while the other two figures
                // are at the top level. The std::string makes this a comparison of text, not of
                // pointers.
                const double expected = figure == std::string("copperGrams")
                                            ? answer["bill"]["copperGrams"].get<double>()
                                            : answer[figure].get<double>();
                // Compared exactly, so the CSV must print enough digits to give back the same
                // double.
                EXPECT_EQ(std::stod(fields[column]), expected) << figure;
            }
        }
    }
}

// The limits hold for the designs as designed, not only for the sweep's windings by ratio.
TEST(DcExploreDesigned, EveryShownDesignIsWithinTheLimitsAsDesigned) {
    // One limit with the JSON figure it bounds. atMost tells an upper bound from a lower one.
    struct Case {
        std::string option;
        std::string limit;
        std::string key;
        bool atMost;
    };
    // The limit stays text, so the program is given exactly these characters; std::stod turns the
    // same text into the number the rows are held to.
    const std::vector<Case> cases{
        {"--min-efficiency", "75.5", "efficiencyPercent", false},
        {"--max-temperature-rise", "45", "temperatureRise", true},
        {"--min-reserve", "27", "heightReserve", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const ProgramRun run =
            runProgram(TRAFO_BINARY, {"explore", "--primary", "230", "--dc", "12,1", "--designs",
                                      "--top", "10", c.option, c.limit, "--json"});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const nlohmann::json designs = nlohmann::json::parse(run.out)["designs"];
        // An empty list would let the loop below pass without checking a row.
        ASSERT_FALSE(designs.empty());
        const double limit = std::stod(c.limit);
        for (const nlohmann::json& design : designs) {
            const double value = design[c.key].get<double>();
            // The limit itself is allowed on both sides: a temperature rise of exactly 45 passes,
            // and so does a reserve of exactly 27.
            if (c.atMost) {
                EXPECT_LE(value, limit);
            } else {
                EXPECT_GE(value, limit);
            }
        }
    }
}

// The rows shown are in the order of their figures as designed: the correction of the windings
// moves a design's figures from the sweep's, and so may its place (here the efficiency of a half
// wave's rows).
TEST(DcExploreDesigned, TheRowsAreInTheOrderOfTheirFiguresAsDesigned) {
    // descending says which way the figure must run down the rows.
    struct Case {
        const char* sort;
        const char* figure;  // a JSON pointer into the row
        bool descending;
    };
    // The best row comes first in both orders: the highest efficiency, but the lowest mass. The
    // mass is nested in the row, which is why the figures are given as JSON pointers.
    for (const Case& c : {Case{"efficiency", "/efficiencyPercent", true},
                          Case{"mass", "/bill/totalKilograms", false}}) {
        SCOPED_TRACE(c.sort);
        const ProgramRun explored =
            runProgram(TRAFO_BINARY, {"explore", "--primary", "230", "--dc", "15,1,half-wave",
                                      "--top", "10", "--sort", c.sort, "--json"});
        ASSERT_EQ(explored.exitStatus, 0) << explored.err;
        const nlohmann::json designs = nlohmann::json::parse(explored.out)["designs"];
        // Also keeps the loop below from passing on nothing, as it compares neighbours and needs
        // two rows at least.
        ASSERT_GE(designs.size(), 3u);
        for (std::size_t k = 1; k < designs.size(); ++k) {
            const double before =
                designs[k - 1].at(nlohmann::json::json_pointer(c.figure)).get<double>();
            const double after =
                designs[k].at(nlohmann::json::json_pointer(c.figure)).get<double>();
            // Equal neighbours are accepted either way, so the test asks nothing about how ties
            // are ordered.
            EXPECT_TRUE(c.descending ? before >= after : before <= after)
                << k << ": " << before << " then " << after;
        }
    }
}

}  // namespace
}  // namespace trafo
