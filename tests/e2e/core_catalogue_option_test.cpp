// --catalogue and --bobbin of `trafo design` and `trafo explore`, and `trafo catalogue`.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;
using testing::outputOf;
using testing::runProgram;

// The worked requirement at 1.1 T and 5 A/mm2, without a core: the caller adds --core and the
// options under test. They go at the end in the order given, so a test can put --catalogue before
// or after --core.
std::vector<std::string> design(std::vector<std::string> more) {
    std::vector<std::string> arguments = {"design", "--primary",      "230", "--secondary",
                                          "12,1",   "--flux-density", "1.1", "--current-density",
                                          "5"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The worked requirement on the scrapless laminations: a design is found, and its sheet names
// the lamination, the catalogue and the bobbin.
TEST(CoreCatalogueOption, ExploreFindsADesignOnTheScraplessCoresAndItsSheetNamesThem) {
    // The folder comes as a plain path, and the test removes it itself in its last line.
    const std::string folder = testing::makeScratchFolder();
    // One run gives both results: the JSON answer on standard output and the best design's sheet
    // as a PDF in the folder.
    const auto run =
        runProgram(TRAFO_BINARY, {"explore", "--primary", "230", "--secondary", "12,1",
                                  "--catalogue", "ei-scrapless", "--top", "1", "--json", "--sheet",
                                  folder + "/best.pdf", "--lang", "en"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto answer = nlohmann::json::parse(run.out);
    // The whole object is compared, so an extra key fails too. No --bobbin was given, and the
    // answer still says which one was used.
    EXPECT_EQ(answer["catalogue"],
              (nlohmann::json{{"name", "ei-scrapless"}, {"version", "1"}, {"bobbin", "standard"}}));
    const auto& core = answer["designs"].at(0)["core"];
    // Which lamination wins is not fixed here, only the form of its name, such as EI 66/22. The
    // name found is then what the bobbin and the sheet have to repeat.
    const std::string name = core["name"];
    EXPECT_EQ(name.substr(0, 3), "EI ");
    EXPECT_NE(name.find('/'), std::string::npos);
    EXPECT_EQ(core["catalogue"], "ei-scrapless");
    EXPECT_EQ(core["bobbin"]["name"], name + " standard");
    // pdftotext writes to standard output when its output file is "-".
    const std::string sheet = outputOf({"pdftotext", folder + "/best.pdf", "-"});
    EXPECT_NE(sheet.find("Core " + name + " (catalogue ei-scrapless): window"), std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find("Bobbin " + name + " standard: wall"), std::string::npos) << sheet;

    // The same search without --json prints a table, whose first line has to name the catalogue
    // and the bobbins.
    const auto table =
        runProgram(TRAFO_BINARY, {"explore", "--primary", "230", "--secondary", "12,1",
                                  "--catalogue", "ei-scrapless", "--top", "1", "--lang", "en"});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    EXPECT_EQ(table.out.substr(0, table.out.find('\n')),
              "Catalogue: ei-scrapless 1, bobbins standard");
    fs::remove_all(folder);
}

// The default named or not, the answer is the same bytes; another catalogue adds its key.
TEST(CoreCatalogueOption, TheDefaultNamedGivesTheSameBytes) {
    const auto plain = runProgram(TRAFO_BINARY, design({"--core", "15"}));
    const auto named = runProgram(
        TRAFO_BINARY, design({"--core", "15", "--catalogue", "1992", "--bobbin", "standard"}));
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    EXPECT_EQ(named.out, plain.out);
    // Naming the default changes nothing, and the answer does not mention a catalogue or a bobbin
    // at all.
    EXPECT_EQ(plain.out.find("catalogue"), std::string::npos);
    EXPECT_EQ(plain.out.find("bobbin"), std::string::npos);
}

// The winding space is the window less a flange at both ends of its width and one wall of its
// height. The standard bobbin leaves 33 - 2 x 3.2 = 26.6 by 11 - 1.6 = 9.4 mm; "1,1.5" leaves 33 -
// 2 x 1.5 = 30 by 11 - 1 = 10 mm.
TEST(CoreCatalogueOption, TheBobbinGivesTheWindingSpace) {
    struct Case {
        std::vector<std::string> bobbin;
        double windowWidth;
        double windowHeight;
        // The bobbin as the answer names it: for sizes given by hand, the option's own text.
        std::string named;
    };
    // EI 66/22: the window 33 x 11 mm, the standard bobbin's wall 1.6 and flanges 3.2 mm.
    const std::vector<Case> cases = {
        {{}, 26.6, 9.4, "standard"},
        {{"--bobbin", "none"}, 33, 11, "none"},
        {{"--bobbin", "1,1.5"}, 30, 10, "1,1.5"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more = {"--catalogue", "ei-scrapless", "--core", "16"};
        more.insert(more.end(), c.bobbin.begin(), c.bobbin.end());
        const auto run = runProgram(TRAFO_BINARY, design(more));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const auto answer = nlohmann::json::parse(run.out);
        EXPECT_EQ(answer["core"]["name"], "EI 66/22");
        // The sizes come from subtractions in binary floating point, so 33 - 6.4 need not be 26.6
        // to the last bit.
        EXPECT_NEAR(answer["core"]["windowWidth"].get<double>(), c.windowWidth, 1e-9) << c.named;
        EXPECT_NEAR(answer["core"]["windowHeight"].get<double>(), c.windowHeight, 1e-9) << c.named;
        // Without a bobbin the core has no such key, while the catalogue's entry still says
        // "none".
        EXPECT_EQ(answer["core"].contains("bobbin"), c.named != "none");
        EXPECT_EQ(answer["catalogue"]["bobbin"], c.named);
    }
}

// The runs give no --lang, and the messages expected are the Czech ones.
TEST(CoreCatalogueOption, UsageErrorsNameTheOption) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The bobbin "1,7.5" is chosen to leave no room: in the proportions of EI 66/22, whose window
    // is 33 x 11 mm, EI 30/10 has one of 15 x 5 mm, and two flanges of 7.5 mm take the whole 15.
    // The range 30-34 starts inside the catalogue, and the message names the first core beyond its
    // 33.
    const std::vector<Case> cases = {
        // --core is checked against the catalogue wherever --catalogue stands.
        {design({"--core", "34", "--catalogue", "ei-scrapless"}),
         "--core: cislo jadra musi lezet v rozsahu 1..33"},
        {design({"--catalogue", "ei-scrapless", "--core", "34"}),
         "--core: cislo jadra musi lezet v rozsahu 1..33"},
        {design({"--core", "15", "--catalogue", "ei"}),
         "--catalogue: neznamy katalog jader \"ei\" (znamy: 1992, ei-scrapless)"},
        {design({"--core", "15", "--bobbin", "thin"}),
         "--bobbin: \"thin\" neni none, standard ani WALL,FLANGE"},
        {design({"--core", "15", "--bobbin", "1,-1"}),
         "--bobbin: tloustka je 0 mm nebo vic, ne \"-1\""},
        {design({"--core", "1", "--catalogue", "ei-scrapless", "--bobbin", "1,7.5"}),
         "--bobbin: civka nenecha jadru 1 (EI 30/10) misto pro vinuti"},
        {{"explore", "--primary", "230", "--secondary", "12,1", "--catalogue", "ei-scrapless",
          "--cores", "30-34"},
         "--cores: jadro 34 je mimo 1..33"},
        {{"catalogue", "--catalogue", "ei-scrapless", "--csv", "--json"},
         "--json, --csv: zadejte jen jednu z nich"},
    };
    for (const Case& c : cases) {
        const auto run = runProgram(TRAFO_BINARY, c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(CatalogueCommand, ListsTheCataloguesAndTheCoresOfOne) {
    const auto known = runProgram(TRAFO_BINARY, {"catalogue", "--lang", "en"});
    ASSERT_EQ(known.exitStatus, 0) << known.err;
    // The blanks are part of the text looked for, so the width of the columns is checked as well.
    EXPECT_NE(known.out.find("  1992           version 1     40 cores"), std::string::npos);
    EXPECT_NE(known.out.find("  ei-scrapless   version 1     33 cores"), std::string::npos);
    EXPECT_NE(known.out.find("Wire tables:\n  1992            66 wires, version 1"),
              std::string::npos);

    const auto csv =
        runProgram(TRAFO_BINARY, {"catalogue", "--catalogue", "ei-scrapless", "--csv"});
    ASSERT_EQ(csv.exitStatus, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::vector<std::string> rows;
    // getline takes off the line feed only. The rows end in CR LF, so the carriage return stays
    // and is part of the row expected below.
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // The heading and 33 cores. With the heading at index 0, rows[16] is core 16.
    ASSERT_EQ(rows.size(), 34u);
    EXPECT_EQ(rows[0].substr(0, 28), "number,name,ironArea,column2");
    // Every figure in its shortest decimal: 2 (30 x 121 + 11 x 11 x 22) / 100 = 125.84 cm2 outside.
    EXPECT_EQ(rows[16],
              "16,EI 66/22,4.84,3.63,12.255751918948771,12.255751918948771,0.44274384,"
              "0.7744252873563218,11,33,125.84,13.767061137269211,1.6,3.2,26.6,9.4\r");

    const auto json = runProgram(TRAFO_BINARY, {"catalogue", "--catalogue", "1992", "--json"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const auto cores = nlohmann::json::parse(json.out);
    EXPECT_EQ(cores["name"], "1992");
    ASSERT_EQ(cores["cores"].size(), 40u);
    // The array counts from 0, so index 14 is core 15. The names of this catalogue keep their
    // trailing blanks, here up to 12 characters.
    EXPECT_EQ(cores["cores"][14]["name"], "EI 20x25    ");
    EXPECT_EQ(cores["cores"][14]["ratedPower"], 14.7);
    // Cores of the 1992 catalogue are listed without a bobbin, unlike the scrapless ones, whose
    // CSV rows give its wall and flange.
    EXPECT_FALSE(cores["cores"][14].contains("bobbin"));

    // With neither --csv nor --json the cores come as a table for reading.
    const auto table = runProgram(TRAFO_BINARY, {"catalogue", "--catalogue", "ei-scrapless"});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    EXPECT_NE(table.out.find(" 16 EI 66/22 "), std::string::npos);
}

}  // namespace
}  // namespace trafo
