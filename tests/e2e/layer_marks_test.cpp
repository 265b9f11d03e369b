// Designs whose turns do not fit their layers are marked in the explorer's table and CSV, row by
// row as the JSON counts the turns over; with --strict-layers nothing is marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::ProgramRun;
using testing::runProgram;

// A failed run is reported but does not stop the caller, which still gets whatever was printed.
std::string outputOf(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--lang", "en"});
    const ProgramRun run = runProgram(TRAFO_BINARY, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Lines ended by CR LF lose the CR here; otherwise it would stick to the last CSV field
        // and to the header name searched for below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Splits at every comma and knows no quoting, so it suits only lines whose fields contain no
// comma.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    // getline yields nothing after a final comma, so the empty last field is added by hand: "a,b,"
    // gives three fields, not two. Without it such a row would seem shorter than the header.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// The most turns over of each design of the JSON answer.
std::vector<double> turnsOverOfJson(const std::string& text) {
    std::vector<double> over;
    const nlohmann::json answer = nlohmann::json::parse(text);
    for (const nlohmann::json& design : answer["designs"]) {
        // Starting from 0 gives a design whose windings all fit the value 0. Windings with 0, 3
        // and 1 turns over give 3.
        double most = 0;
        for (const nlohmann::json& w : design["explore"]["layers"]) {
            most = std::max(most, w["turnsOver"].get<double>());
        }
        over.push_back(most);
    }
    return over;
}

std::vector<double> turnsOverOfCsv(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    const std::vector<std::string> header = fieldsOf(lines.at(0));
    // The column is found by its heading, so other columns may be added or moved without breaking
    // the test.
    const auto column = std::find(header.begin(), header.end(), "turnsOverLayers [turns]");
    EXPECT_NE(column, header.end()) << lines.at(0);
    std::vector<double> over;
    // Starts at 1 to skip the header. The failed expectation above does not leave the function, so
    // the loop must check for the missing column itself or it would read past the end of each row.
    for (std::size_t i = 1; i < lines.size() && column != header.end(); ++i) {
        const std::vector<std::string> fields = fieldsOf(lines[i]);
        EXPECT_EQ(fields.size(), header.size()) << lines[i];
        // at() and stod throw on a short row or an empty field, so a damaged row fails the test
        // rather than counting as 0.
        over.push_back(std::stod(fields.at(static_cast<std::size_t>(column - header.begin()))));
    }
    return over;
}

// Per row of the table (every line below the heading, whose first word is "#"), whether it
// carries the mark; whether the mark's column and its note are there.
std::vector<bool> marksOfTable(const std::string& text, bool& note, bool& column) {
    std::vector<bool> marks;
    bool inRows = false;
    note = false;
    column = false;
    for (const std::string& line : linesOf(text)) {
        // Once the heading has been seen, each further line counts as a row, so the table must be
        // the last thing printed, with no blank line in or after it.
        if (inRows) {
            // Marked or not, a row must fit a terminal 80 columns wide.
            EXPECT_LE(line.size(), 80u) << line;
            marks.push_back(line.back() == '!');
        } else if (line.find_first_not_of(' ') != std::string::npos &&
                   line.compare(line.find_first_not_of(' '), 2, "# ") == 0) {
            inRows = true;
            // The heading has matched "# " by now and so has at least two characters, which substr
            // needs here.
            column = line.substr(line.size() - 2) == " L";
        } else if (line.rfind("L !: ", 0) == 0) {
            // Reached only before the heading, so the note counts only when it stands above the
            // table.
            note = true;
        }
    }
    return marks;
}

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // Whether the run counts layers strictly, in which case no design may have turns over.
    bool strict;
};

TEST(LayerMarks, TableAndCsvMarkTheDesignsTheJsonCountsTurnsOver) {
    const std::vector<std::string> base{"explore",     "--primary", "230",   "--secondary", "12,1",
                                        "--secondary", "6.3,3",     "--top", "40"};
    const std::vector<Case> cases{
        {"every design", {"--designs"}, false},
        {"a row per core", {"--cores", "12-30"}, false},
        {"strict, every design", {"--designs", "--strict-layers"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = base;
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // Copies the shared arguments for each call, so the three formats are asked of exactly the
        // same sweep. An empty format adds nothing and gives the plain table.
        const auto with = [&arguments](const char* format) {
            std::vector<std::string> more = arguments;
            if (*format != '\0') more.emplace_back(format);
            return more;
        };
        const std::vector<double> json = turnsOverOfJson(outputOf(with("--json")));
        // With no designs the comparisons below would hold without testing anything.
        ASSERT_FALSE(json.empty());
        // Compares the values exactly and in order, so the CSV must have the same rows as the JSON
        // and must not round differently.
        EXPECT_EQ(turnsOverOfCsv(outputOf(with("--csv"))), json);
        bool note = false;
        bool column = false;
        const std::vector<bool> marks = marksOfTable(outputOf(with("")), note, column);
        // The loop indexes both lists by the same number, so their lengths must agree first.
        ASSERT_EQ(marks.size(), json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            EXPECT_EQ(marks[i], json[i] > 0) << "row " << i + 1;
        }
        const bool anyOver = std::any_of(json.begin(), json.end(), [](double t) { return t > 0; });
        // Works both ways: strict runs must have no design over, and the others at least one, or
        // the marks would never be put to the test.
        EXPECT_EQ(anyOver, !c.strict);
        // The note and the mark's column appear together, and only when some row needs them.
        EXPECT_EQ(note, anyOver);
        EXPECT_EQ(column, anyOver);
    }
}

// The winding sheet of trafo design and of trafo explore says which rule counted its layers.
TEST(LayerMarks, TheWindingSheetNamesTheRuleItsLayersWereCountedBy) {
    const std::string folder = testing::makeScratchFolder();
    const std::vector<std::string> requirement{"--primary", "230",         "--secondary",
                                               "12,1",      "--secondary", "6.3,3"};
    const std::vector<std::string> design{
        "design", "--core", "19", "--flux-density", "1.23", "--current-density", "5"};
    // Four combinations, each with its own file, sheet1.pdf to sheet4.pdf, so no run can be judged
    // by the sheet of an earlier one.
    int sheet = 0;
    for (const bool strict : {false, true}) {
        for (const bool explore : {false, true}) {
            SCOPED_TRACE(std::string(explore ? "explore" : "design") + (strict ? ", strict" : ""));
            // design needs its core and densities given, while explore finds them itself and gets
            // only the limit to one row. The electrical requirement added next is the same for
            // both.
            std::vector<std::string> arguments =
                explore ? std::vector<std::string>{"explore", "--top", "1"} : design;
            arguments.insert(arguments.end(), requirement.begin(), requirement.end());
            const std::string path = folder + "/sheet" + std::to_string(++sheet) + ".pdf";
            arguments.insert(arguments.end(), {"--sheet", path});
            if (strict) arguments.emplace_back("--strict-layers");
            // Only the status matters here and outputOf checks it; what the test reads is in the
            // PDF.
            outputOf(arguments);
            const ProgramRun text = runProgram("/usr/bin/pdftotext", {"-layout", path, "-"});
            ASSERT_EQ(text.exitStatus, 0) << text.err;
            // Together the two checks demand exactly one of the sentences: the strict one with
            // --strict-layers, the other without it.
            EXPECT_EQ(text.out.find("Layers counted strictly") != std::string::npos, strict);
            EXPECT_EQ(text.out.find("Layers counted by the 1992 rule") != std::string::npos,
                      !strict);
        }
    }
}

}  // namespace
}  // namespace trafo
