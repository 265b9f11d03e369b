// The material options run as the program: a steel grade's loss number in the record, the
// wires named by their table, catalogue files good and bad, and `trafo catalogue --check`.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

// Runs the built program with options that choose the steel, the wire table or the core catalogue,
// and checks what comes back: the JSON record, CSV rows, printed text or error message. run turns
// a command string into arguments, and designJson adds the success check and the parsing; most
// design tests extend the base command kDesign. Good catalogue files come from the source tree's
// examples folder, so the expected figures rest on their contents, while the bad ones are written
// to a scratch folder by the test that needs them.
const std::string kExamples = std::string(TRAFO_SOURCE_DIR) + "/docs/examples/";

// Splits command on whitespace and knows no quoting, so a value that may hold a space, such as a
// path, belongs in more, whose elements are passed on whole after the command's words.
testing::ProgramRun run(const std::string& command, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments;
    std::istringstream words(command);
    for (std::string word; words >> word;) arguments.push_back(word);
    arguments.insert(arguments.end(), more.begin(), more.end());
    return testing::runProgram(TRAFO_BINARY, arguments);
}

nlohmann::json designJson(const std::string& command, const std::vector<std::string>& more = {}) {
    const testing::ProgramRun r = run(command, more);
    EXPECT_EQ(r.exitStatus, 0) << command << "\n" << r.err;
    return nlohmann::json::parse(r.out);
}

// Has no trailing space, so options appended to it as text must begin with one.
constexpr const char* kDesign =
    "design --primary 230 --secondary 12,1 --core 16 --flux-density 1.1 --current-density 4";

TEST(SteelOption, GradesLossNumberReachesTheRecord) {
    const struct {
        const char* grade;
        const char* frequency;
        // Filled from a float so that the exact comparisons below meet the record's own rounding:
        // for M940-50A at 60 Hz, 4.20 x 1.3 = 5.46 is rounded to float and then widened.
        double lossNumber;
    } cases[] = {
        {"M400-50A", "50", static_cast<float>(1.70)},
        {"M800-50A", "50", static_cast<float>(3.60)},
        {"M940-50A", "60", static_cast<float>(4.20 * 1.3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        const nlohmann::json design = designJson(std::string(kDesign) + " --steel " + c.grade +
                                                 " --frequency " + c.frequency);
        EXPECT_EQ(design["lossNumber"].get<double>(), c.lossNumber);
        EXPECT_EQ(design["steel"]["grade"], c.grade);
        EXPECT_EQ(design["steel"]["lossNumber"].get<double>(), c.lossNumber);
    }
    // The loss number decides the core loss: a lower grade loses less.
    const nlohmann::json m400 = designJson(std::string(kDesign) + " --steel M400-50A");
    const nlohmann::json m940 = designJson(std::string(kDesign) + " --steel M940-50A");
    EXPECT_LT(m400["coreLoss"].get<double>(), m940["coreLoss"].get<double>());
}

TEST(SteelOption, RefusedBesideLossNumberEitherWay) {
    // Both orders are tried because the message must name --steel first, whichever option was
    // typed first.
    for (const char* options :
         {" --steel M400-50A --loss-number 2", " --loss-number 2 --steel M400-50A"}) {
        SCOPED_TRACE(options);
        const testing::ProgramRun r = run(std::string(kDesign) + options);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--steel, --loss-number"), std::string::npos) << r.err;
    }
    const testing::ProgramRun explore =
        run("explore --primary 230 --secondary 12,1 --steel M400-50A --loss-number 2");
    EXPECT_EQ(explore.exitStatus, 2);
    EXPECT_NE(explore.err.find("--steel, --loss-number"), std::string::npos) << explore.err;
    // No loss number stands beside this grade, so the refusal is for the grade itself.
    EXPECT_EQ(run(std::string(kDesign) + " --steel M1000-50A").exitStatus, 2);
}

TEST(WiresOption, DefaultAddsNoKeysAndTablesNameTheirWires) {
    const nlohmann::json plain = designJson(kDesign);
    const nlohmann::json stored = designJson(std::string(kDesign) + " --wires 1992");
    EXPECT_EQ(plain, stored);
    // Looking at plain is enough: the two records have just been found equal, so a key absent here
    // is absent from stored too.
    for (const char* key : {"wires", "steel", "catalogue"}) EXPECT_FALSE(plain.contains(key));

    const nlohmann::json grade2 = designJson(std::string(kDesign) + " --wires iec-grade2");
    EXPECT_EQ(grade2["wires"]["table"], "iec-grade2");
    const std::vector<std::string> names = grade2["wires"]["windings"];
    // Stops the test on a wrong count, since the loop uses the same index for the wire names and
    // for the record's windings: 0 is the primary, 1 the secondary.
    ASSERT_EQ(names.size(), 2u);
    for (std::size_t k = 0; k < names.size(); ++k) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f mm grade 2",
                      grade2["windings"][k]["wireDiameter"].get<double>());
        // A diameter below 10 mm takes four characters at two decimals, so this compares the
        // number alone, such as "0.71" from "0.71 mm grade 2"; the next check looks for the words
        // after it.
        EXPECT_EQ(names[k].substr(0, 4), std::string(expected).substr(0, 4)) << names[k];
        EXPECT_NE(names[k].find(" mm grade 2"), std::string::npos);
    }
    const nlohmann::json awg = designJson(std::string(kDesign) + " --wires awg");
    // rfind with start 0 can match only at position 0, which makes this a test of how the name
    // begins.
    for (const auto& name : awg["wires"]["windings"])
        EXPECT_EQ(name.get<std::string>().rfind("AWG ", 0), 0u) << name;
}

TEST(CatalogueFiles, GoodFilesDesign) {
    for (const char* wires : {"wires.csv", "wires.json"}) {
        const nlohmann::json design = designJson(kDesign, {"--wires", kExamples + wires});
        EXPECT_EQ(design["outcome"]["status"], "accepted") << wires;
        EXPECT_EQ(design["wires"]["windings"][1], "0.71 mm grade 2");
        EXPECT_DOUBLE_EQ(design["windings"][1]["insulatedDiameter"].get<double>(), 0.789);
    }
    // Row 2 of the file is row 15 of the stored catalogue.
    const nlohmann::json own = designJson(
        "design --primary 230 --secondary 12,1 --core 2 --flux-density 1.16 --current-density 3.5",
        {"--catalogue", kExamples + "cores.json"});
    const nlohmann::json stored = designJson(
        "design --primary 230 --secondary 12,1 --core 15 --flux-density 1.16 --current-density "
        "3.5");
    EXPECT_EQ(own["core"]["name"], "EI 20x25");
    // The own record also carries a catalogue key, so the parts that hold the design are compared
    // instead of the whole records.
    EXPECT_EQ(own["outcome"], stored["outcome"]);
    EXPECT_EQ(own["windings"], stored["windings"]);
    EXPECT_EQ(own["catalogue"]["name"], "three-1992-cores");
    // --core counts the file's rows, wherever --catalogue stands.
    const testing::ProgramRun beyond = run(
        "design --primary 230 --secondary 12,1 --core 4 --flux-density 1.16 --current-density 3.5",
        {"--catalogue", kExamples + "cores.csv"});
    EXPECT_EQ(beyond.exitStatus, 2);
    // Row 4 is one past the file's three, though the stored catalogue goes on to row 15 and
    // beyond, so "1..3" shows that the file set the range. run puts --catalogue after --core here.
    EXPECT_NE(beyond.err.find("1..3"), std::string::npos) << beyond.err;
}

TEST(CatalogueFiles, BadLineIsAUsageErrorNamingFileLineAndField) {
    const testing::ScratchFolder folder("materials");
    const std::string wires = (folder / "wires.csv").string();
    std::ofstream(wires) << "name,diameter,insulatedDiameter\na,0.2,0.24\n\nb,0.3,0.28\n";
    const std::string cores = (folder / "cores.json").string();
    std::ofstream(cores) << "{\"cores\": [\n  {\"name\": \"x\", \"ironArea\": 4}\n]}\n";
    const struct {
        std::vector<std::string> arguments;
        std::string where;
        const char* field;
    } cases[] = {
        {{"--wires", wires}, wires + ":4:", "insulatedDiameter"},
        {{"--catalogue", cores}, cores + ":2:", "magneticPathLength"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The language is fixed because the check below matches the English word "field" in the
        // message.
        const testing::ProgramRun r = run(std::string(kDesign) + " --lang en", c.arguments);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.where + " field \"" + c.field + "\""), std::string::npos) << r.err;
        // arguments[1] is the file's path. Here it becomes part of the command string, so this
        // works only while the scratch path holds no whitespace.
        const testing::ProgramRun check = run("catalogue --check " + c.arguments[1]);
        EXPECT_EQ(check.exitStatus, 2);
        EXPECT_NE(check.err.find(c.where), std::string::npos) << check.err;
    }
}

TEST(CatalogueCheck, SaysWhatAGoodFileHolds) {
    const testing::ProgramRun r = run("catalogue --lang en --check " + kExamples + "wires.json");
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, kExamples + "wires.json: 5 wires, 0.2 mm to 1 mm\n");
}

TEST(ExploreMaterials, TableNamesThemAndJsonDesignsNameTheirWires) {
    const std::string explore =
        "explore --primary 230 --secondary 12,1 --cores 16 --current-density 4:4:0.1 --top 1 "
        "--wires iec-grade1 --steel M400-50A";
    const testing::ProgramRun table = run(explore + " --lang en");
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    EXPECT_EQ(table.out.rfind("Materials: wires: iec-grade1; steel: M400-50A", 0), 0u) << table.out;
    const testing::ProgramRun json = run(explore + " --json");
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const nlohmann::json designs = nlohmann::json::parse(json.out)["designs"];
    // Must hold before designs[0] is read: indexing a const JSON array past its end is undefined.
    ASSERT_EQ(designs.size(), 1u);
    EXPECT_EQ(designs[0]["wires"]["table"], "iec-grade1");
    EXPECT_EQ(designs[0]["lossNumber"].get<double>(), static_cast<double>(1.70f));
    EXPECT_NE(designs[0]["wires"]["windings"][0].get<std::string>().find("grade 1"),
              std::string::npos);
}

// A row of the explorer's CSV says what it was designed on when the materials are not the 1992
// ones: the same four fields at the end of every row.
TEST(MaterialsOptions, TheExplorersCsvNamesTheMaterialsOnEveryRow) {
    struct Case {
        std::vector<std::string> materials;
        std::string rowEnd;  // empty: no materials fields
    };
    // The four fields are catalogue, bobbin, wire table and steel, and one without a value still
    // keeps its comma: the second case has an empty bobbin, the third an empty steel. The third
    // also shows that the default table, 1992, is written out once another material is chosen.
    for (const Case& c : std::vector<Case>{
             {{}, ""},
             {{"--wires", "iec-grade2", "--steel", "M400-50A"}, ",1992 1,,iec-grade2,M400-50A\r"},
             {{"--catalogue", "ei-scrapless", "--bobbin", "none"}, ",ei-scrapless 1,none,1992,\r"},
         }) {
        std::vector<std::string> arguments = {"explore", "--primary", "230", "--secondary",
                                              "12,1",    "--top",     "3",   "--csv"};
        arguments.insert(arguments.end(), c.materials.begin(), c.materials.end());
        const testing::ProgramRun run = testing::runProgram(TRAFO_BINARY, arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        std::istringstream lines(run.out);
        std::vector<std::string> rows;
        // getline removes the line feed but leaves the carriage return of each CSV line, which is
        // why the expected endings have \r.
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        // The header and the three designs asked for with --top 3.
        ASSERT_EQ(rows.size(), 4u);
        const bool named = !c.rowEnd.empty();
        EXPECT_EQ(rows[0].ends_with(",turnsOverLayers [turns],catalogue,bobbin,wireTable,steel\r"),
                  named)
            << rows[0];
        EXPECT_EQ(rows[0].ends_with(",turnsOverLayers [turns]\r"), !named) << rows[0];
        // Skipped for the default materials: their rowEnd is empty, and every string ends with the
        // empty string, so the check would prove nothing.
        for (std::size_t k = 1; named && k < rows.size(); ++k) {
            EXPECT_TRUE(rows[k].ends_with(c.rowEnd)) << rows[k];
        }
    }
}

}  // namespace
}  // namespace trafo
