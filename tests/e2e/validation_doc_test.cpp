// docs/validation.md holds trafo's numbers for published designs: every `trafo design` line above
// a table is run, and each number of a trafo column must be the named record field as shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

// A table and the `trafo design` lines listed above it, one a column. A table whose header ends
// in "Estimate field" takes the field of its last cell for a line with `--estimate physical` and
// the record field of the cell before it for the others; a field "-" means that column shows no
// such figure, and its cell must be "-".
struct Table {
    std::vector<std::vector<std::string>> commands;  // the arguments after "trafo"
    std::vector<std::vector<std::string>> rows;      // table cells, header and rule excluded
    bool estimateField = false;
};

struct Section {
    std::string heading;
    std::vector<Table> tables;
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line.substr(1));
    std::string cell;
    while (std::getline(stream, cell, '|')) cells.push_back(trimmed(cell));
    return cells;
}

std::vector<Section> sectionsOf(const std::string& document) {
    std::vector<Section> sections;
    std::stringstream lines(document);
    std::string line;
    bool inTable = false;
    std::vector<std::vector<std::string>> commands;  // listed since the last table
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) {
            if (line.rfind("## Design", 0) == 0) sections.push_back({line.substr(3), {}});
            inTable = false;
            commands.clear();
        } else if (sections.empty()) {
            continue;
        } else if (line.rfind("- `trafo ", 0) == 0) {
            std::stringstream words(line.substr(9, line.rfind('`') - 9));
            std::vector<std::string> arguments;
            for (std::string word; words >> word;) arguments.push_back(word);
            commands.push_back(arguments);
            inTable = false;
        } else if (line.rfind("|", 0) == 0) {
            if (!inTable) {
                inTable = true;
                const std::vector<std::string> header = cellsOf(line);
                sections.back().tables.push_back(
                    {commands, {}, !header.empty() && header.back() == "Estimate field"});
                commands.clear();
            } else if (line.rfind("|---", 0) != 0) {
                sections.back().tables.back().rows.push_back(cellsOf(line));
            }
        } else {
            inTable = false;
        }
    }
    return sections;
}

bool physicalLine(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--estimate" && arguments[i + 1] == "physical") return true;
    }
    return false;
}

const nlohmann::json& fieldOf(const nlohmann::json& record, const std::string& path) {
    const nlohmann::json* value = &record;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) {
        value = part.find_first_not_of("0123456789") == std::string::npos
                    ? &value->at(std::stoul(part))
                    : &value->at(part);
    }
    return *value;
}

std::string shownLike(double value, const std::string& cell) {
    const auto point = cell.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(cell.size() - point - 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

TEST(ValidationDocument, EveryTrafoNumberIsWhatTrafoDesignPrints) {
    const auto sections =
        sectionsOf(testing::readFile(std::string(TRAFO_SOURCE_DIR) + "/docs/validation.md"));
    ASSERT_EQ(sections.size(), 3u);
    for (const Section& section : sections) {
        SCOPED_TRACE(section.heading);
        ASSERT_FALSE(section.tables.empty());
        for (const Table& table : section.tables) {
            ASSERT_FALSE(table.commands.empty());
            ASSERT_FALSE(table.rows.empty());
            std::vector<nlohmann::json> records;
            for (const auto& arguments : table.commands) {
                const testing::ProgramRun run = testing::runProgram(TRAFO_BINARY, arguments);
                ASSERT_EQ(run.exitStatus, 0) << run.err;
                records.push_back(nlohmann::json::parse(run.out));
                EXPECT_EQ(records.back()["outcome"]["status"], "accepted");
            }
            const std::size_t fields = table.estimateField ? 2 : 1;
            for (const auto& row : table.rows) {
                ASSERT_EQ(row.size(), records.size() + 2 + fields) << row.front();
                for (std::size_t k = 0; k < records.size(); ++k) {
                    const std::string& cell = row[2 + k];
                    const std::string& field =
                        table.estimateField && !physicalLine(table.commands[k])
                            ? row[row.size() - 2]
                            : row.back();
                    if (field == "-") {
                        EXPECT_EQ(cell, "-") << row.front() << ", column " << 3 + k;
                        continue;
                    }
                    const double value = fieldOf(records[k], field).get<double>();
                    EXPECT_EQ(shownLike(value, cell), cell) << row.front() << ", column " << 3 + k;
                }
            }
        }
    }
}

}  // namespace
}  // namespace trafo
