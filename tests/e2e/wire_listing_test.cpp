// `trafo catalogue --wires NAME`: the CSV and the JSON are wire files that read back as the
// table listed, every figure and name exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/wire_tables.h"
#include "run_program.h"

namespace trafo {
namespace {

// Lists wire tables through the real program, then feeds the output to the library's own parser
// and compares the result with the table in memory. The stored table takes a separate path, since
// its copy has to fail in the parser, and the error's line is traced back into the listing to see
// that it points at the right wire. The remaining tests check the readable listing and the refusal
// of arguments that do not go together.
testing::ProgramRun listWires(const std::string& table, const std::string& format) {
    std::vector<std::string> arguments{"catalogue", "--wires", table};
    if (!format.empty()) arguments.push_back(format);
    return testing::runProgram(TRAFO_BINARY, arguments);
}

TEST(WireListing, CsvAndJsonReadBackAsTheTable) {
    for (const std::string& name : wireTableNames()) {
        if (name == kStoredWireTableName) continue;  // its last row is refused, below
        const NamedWireTable& expected = *wireTableNamed(name);
        for (const auto& [format, file] :
             {std::pair{"--csv", "copy.csv"}, std::pair{"--json", "copy.json"}}) {
            SCOPED_TRACE(name + " " + format);
            const testing::ProgramRun r = listWires(name, format);
            ASSERT_EQ(r.exitStatus, 0) << r.err;
            const NamedWireTable read = parseWireFile(file, r.out);
            // The loop below reads rows by number, from 1 up to the expected size, so a shorter
            // copy has to stop the test here.
            ASSERT_EQ(read.table.size(), expected.table.size());
            for (int number = 1; number <= expected.table.size(); ++number) {
                SCOPED_TRACE(number);
                EXPECT_EQ(read.rowName(number), expected.rowName(number));
                // Figures are compared without a tolerance: a listing that rounds even the last
                // digit fails.
                EXPECT_EQ(read.table.row(number).diameter, expected.table.row(number).diameter);
                EXPECT_EQ(read.table.row(number).insulatedDiameter,
                          expected.table.row(number).insulatedDiameter);
                EXPECT_EQ(read.table.row(number).resistancePerMetre,
                          expected.table.row(number).resistancePerMetre);
            }
            if (std::string(format) == "--json") {
                EXPECT_EQ(read.table.name(), expected.table.name());
                EXPECT_EQ(read.table.version(), expected.table.version());
            }
        }
    }
}

// The stored table's 3.3 mm wire is 3.12 mm over the enamel, as stored; a file may not hold
// that, so the copy is refused at that row, by its line and field.
TEST(WireListing, StoredTablesCopyIsRefusedOnlyAtItsThinnerEnamelledRow) {
    for (const char* format : {"--csv", "--json"}) {
        SCOPED_TRACE(format);
        const testing::ProgramRun r = listWires("1992", format);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        try {
            parseWireFile("copy", r.out);
            // Reached only if the parser accepts the copy, which is as much a failure as a wrong
            // error.
            ADD_FAILURE() << "read";
        } catch (const CatalogueFileError& error) {
            EXPECT_EQ(error.field(), "insulatedDiameter");
            // The named line, and in JSON the rest of the row it starts.
            std::size_t start = 0;
            for (int line = 1; line < error.line(); ++line) start = r.out.find('\n', start) + 1;
            const std::string before = r.out.substr(
                start, r.out.find(std::string(format) == "--csv" ? "\n" : "}", start) - start);
            EXPECT_NE(before.find("3.12"), std::string::npos) << error.line() << ": " << before;
        }
    }
}

TEST(WireListing, TableShowsEveryWireByItsName) {
    const testing::ProgramRun r =
        testing::runProgram(TRAFO_BINARY, {"catalogue", "--wires", "awg", "--lang", "en"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const NamedWireTable& awg = *wireTableNamed("awg");
    // rfind from position 0 can match only at the very start, so the output must open with this
    // heading.
    EXPECT_EQ(r.out.rfind("Wire table " + awg.table.name(), 0), 0u) << r.out;
    for (int number = 1; number <= awg.table.size(); ++number) {
        // The spaces on both sides keep a short name such as 1 from being found inside 10 or 12.
        EXPECT_NE(r.out.find(" " + awg.rowName(number) + " "), std::string::npos)
            << awg.rowName(number);
    }
}

TEST(WireListing, RefusesAnUnknownTableAndACatalogueBesideIt) {
    // In turn: a name no table has, a catalogue named beside a wire table, and two output formats
    // at once.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"catalogue", "--wires", "awg-99"},
          std::vector<std::string>{"catalogue", "--wires", "awg", "--catalogue", "1992"},
          std::vector<std::string>{"catalogue", "--wires", "awg", "--csv", "--json"}}) {
        const testing::ProgramRun r = testing::runProgram(TRAFO_BINARY, arguments);
        EXPECT_EQ(r.exitStatus, 2) << arguments.back();
        // A refused command leaves standard output empty, so a script reading it never takes an
        // error for a listing.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace trafo
