// Catalogue files: good ones read in either format, a bad one refused with the file, the line
// and the field named, and nothing of it kept.
#include "catalogue/catalogue_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace trafo {
namespace {

// Feeds the wire and core parsers short texts held in memory and checks either the parsed rows or
// the CatalogueFileError raised. The good wire and core texts are shared with the kind check at
// the end. Refusals are tables of cases run in a loop and compared by line and field; lines count
// from 1 over the whole text, header and blank lines included.
constexpr const char* kWireCsv =
    "# a drawer of wire\n"
    "name,diameter,insulatedDiameter,resistancePerMetre\n"
    "\"0,25 mm\",0.25,0.297,\n"
    "0.50 mm grade 2,0.5,0.566,0.0878\n";

// The same two wires as the CSV. The first leaves out resistancePerMetre where the CSV has an
// empty last field, so both ways of not giving a figure are covered.
constexpr const char* kWireJson = R"({
  "name": "drawer",
  "version": "2024",
  "wires": [
    {"name": "0,25 mm", "diameter": 0.25, "insulatedDiameter": 0.297},
    {"name": "0.50 mm grade 2", "diameter": 0.5, "insulatedDiameter": 0.566,
     "resistancePerMetre": 0.0878}
  ]
})";

TEST(WireFiles, CsvAndJsonGiveTheSameWires) {
    const NamedWireTable csv = parseWireFile("drawer.csv", kWireCsv);
    const NamedWireTable json = parseWireFile("drawer.json", kWireJson);
    for (const NamedWireTable* table : {&csv, &json}) {
        // Fatal on purpose: the lines below read rows 1 and 2, and rows count from 1.
        ASSERT_EQ(table->table.size(), 2);
        EXPECT_EQ(table->rowName(1), "0,25 mm");
        EXPECT_EQ(table->rowName(2), "0.50 mm grade 2");
        EXPECT_DOUBLE_EQ(table->table.row(1).insulatedDiameter, 0.297);
        // Not given: copper's.
        EXPECT_DOUBLE_EQ(table->table.row(1).resistancePerMetre, copperResistancePerMetre(0.25));
        EXPECT_DOUBLE_EQ(table->table.row(2).resistancePerMetre, 0.0878);
        // 0.45 is in neither row: find does not need an exact diameter, and here it gives the
        // thicker neighbour, 0.5.
        EXPECT_EQ(table->table.find(0.45), 2);
    }
    // The CSV has no place for a table name, so it comes from the file name with the ending
    // dropped.
    EXPECT_EQ(csv.table.name(), "drawer");
    EXPECT_EQ(json.table.version(), "2024");
}

// An empty field means that the fault belongs to the line as a whole, as with too few fields.
struct BadFile {
    const char* what;
    const char* text;
    int line;
    const char* field;
};

constexpr BadFile kBadWires[] = {
    {"not a number", "name,diameter,insulatedDiameter\na,0.2,0.25\nb,0.3x,0.35\n", 3, "diameter"},
    {"enamel thinner than the copper", "diameter,insulatedDiameter\n0.2,0.19\n", 2,
     "insulatedDiameter"},
    {"not ascending", "diameter,insulatedDiameter\n0.3,0.35\n\n0.2,0.25\n", 4, "diameter"},
    {"missing", "name,diameter,insulatedDiameter\na,0.2,\n", 2, "insulatedDiameter"},
    {"unknown column", "diameter,insulatedDiameter,colour\n0.2,0.25,red\n", 2, "colour"},
    {"negative resistance", "diameter,insulatedDiameter,resistancePerMetre\n0.2,0.25,-1\n", 2,
     "resistancePerMetre"},
    {"too few fields", "diameter,insulatedDiameter\n0.2\n", 2, ""},
    {"JSON string for a number",
     "{\"wires\": [\n {\"diameter\": 0.2, \"insulatedDiameter\": 0.25},\n"
     " {\"diameter\": \"0.3\", \"insulatedDiameter\": 0.35}\n]}",
     3, "diameter"},
    {"JSON unknown key", "{\n\"wire\": []\n}", 2, "wire"},
    {"JSON not ascending",
     "{\"wires\": [\n {\"diameter\": 0.3, \"insulatedDiameter\": 0.35},\n"
     " {\"diameter\": 0.3, \"insulatedDiameter\": 0.36}\n]}",
     3, "diameter"},
};

// The JSON cases go in under the name mine.csv as well, so their expected lines and keys hold only
// if the format is told from the text and not from the ending.
TEST(WireFiles, BadLineNamesFileLineAndField) {
    for (const BadFile& bad : kBadWires) {
        SCOPED_TRACE(bad.what);
        try {
            parseWireFile("mine.csv", bad.text);
            // Reached only when the parser returns; without it a bad text that was accepted would
            // pass unnoticed.
            ADD_FAILURE() << "read";
        } catch (const CatalogueFileError& error) {
            EXPECT_EQ(error.file(), "mine.csv");
            EXPECT_EQ(error.line(), bad.line);
            EXPECT_EQ(error.field(), bad.field);
            const std::string message = error.what();
            // With a start of 0, rfind tries only the beginning, so a result of 0 means that the
            // message opens with, say, "mine.csv:3: ".
            EXPECT_EQ(message.rfind("mine.csv:" + std::to_string(bad.line) + ": ", 0), 0u)
                << message;
            if (*bad.field != '\0') {
                EXPECT_NE(message.find(std::string("\"") + bad.field + "\""), std::string::npos)
                    << message;
            }
        }
    }
}

// No rows, no text, broken JSON and a path that cannot be opened all raise the same type, so a
// caller needs one handler for them.
TEST(WireFiles, NoRowsOrNotJsonRefused) {
    EXPECT_THROW(parseWireFile("a.csv", "diameter,insulatedDiameter\n"), CatalogueFileError);
    EXPECT_THROW(parseWireFile("a.csv", ""), CatalogueFileError);
    EXPECT_THROW(parseWireFile("a.json", "{\"wires\": [}"), CatalogueFileError);
    EXPECT_THROW(readWireFile("/nonexistent/wires.csv"), CatalogueFileError);
}

constexpr const char* kCoreCsv =
    "name,ironArea,magneticPathLength,meanTurnLength,ironMass,efficiency,windowHeight,"
    "windowWidth,coolingSurface,ratedPower\n"
    "EI 66/22,4.84,13.2,13.5,0.62,0.85,11,33,210,40\n";

// The nine figures in the row all differ, so two columns read into each other's place would show.
TEST(CoreFiles, ReadsEveryFigure) {
    const CoreCatalogue cores = parseCoreFile("mine.csv", kCoreCsv);
    ASSERT_EQ(cores.size(), 1);
    const CoreType& core = cores.row(1);
    EXPECT_EQ(core.name, "EI 66/22");
    EXPECT_DOUBLE_EQ(core.ironArea, 4.84);
    EXPECT_DOUBLE_EQ(core.magneticPathLength, 13.2);
    EXPECT_DOUBLE_EQ(core.meanTurnLength, 13.5);
    EXPECT_DOUBLE_EQ(core.ironMass, 0.62);
    EXPECT_DOUBLE_EQ(core.efficiency, 0.85);
    EXPECT_DOUBLE_EQ(core.windowHeight, 11);
    EXPECT_DOUBLE_EQ(core.windowWidth, 33);
    EXPECT_DOUBLE_EQ(core.coolingSurface, 210);
    EXPECT_DOUBLE_EQ(core.ratedPower, 40);
}

TEST(CoreFiles, BadLineNamesFileLineAndField) {
    const std::string head =
        "name,ironArea,magneticPathLength,meanTurnLength,ironMass,efficiency,windowHeight,"
        "windowWidth,coolingSurface,ratedPower\n";
    // Each row has a single fault: an efficiency above 1, a zero area, an empty name, and a
    // required last figure left empty.
    const struct {
        std::string row;
        const char* field;
    } cases[] = {
        {"EI 66/22,4.84,13.2,13.5,0.62,1.2,11,33,210,40", "efficiency"},
        {"EI 66/22,0,13.2,13.5,0.62,0.85,11,33,210,40", "ironArea"},
        {",4.84,13.2,13.5,0.62,0.85,11,33,210,40", "name"},
        {"EI 66/22,4.84,13.2,13.5,0.62,0.85,11,33,210,", "ratedPower"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        try {
            parseCoreFile("cores.csv", head + "EI 30/10,1,6,6,0.05,0.6,5,15,40,3\n" + c.row + "\n");
            ADD_FAILURE() << "read";
        } catch (const CatalogueFileError& error) {
            EXPECT_EQ(error.line(), 3);
            EXPECT_EQ(error.field(), c.field);
        }
    }
}

// A listing's own columns: the row's number, checked against its place, and the core's bobbin.
TEST(CoreFiles, NumberAndBobbinColumnsAreChecked) {
    const std::string head =
        "number,name,ironArea,magneticPathLength,meanTurnLength,ironMass,efficiency,"
        "windowHeight,windowWidth,coolingSurface,ratedPower,bobbinWall,bobbinFlange,"
        "bobbinWindingWidth,bobbinWindingHeight\n"
        "1,EI 30/10,1,6,6,0.05,0.6,5,15,40,3,,,,\n";
    // Begins and ends with a comma: the number goes in front, the four bobbin fields behind.
    const std::string core = ",EI 66/22,4.84,13.2,13.5,0.62,0.85,11,33,210,40,";
    const std::string json =
        "{\"cores\": [\n {\"name\": \"EI 30/10\", \"ironArea\": 1, \"magneticPathLength\": 6, "
        "\"meanTurnLength\": 6, \"ironMass\": 0.05, \"efficiency\": 0.6, \"windowHeight\": 5, "
        "\"windowWidth\": 15, \"coolingSurface\": 40, \"ratedPower\": 3,\n  \"bobbin\": ";
    // A flange counts at both ends: 2 x 16.5 is the whole 33 of the window, so nothing is left to
    // wind in and bobbinFlange is named. A flange without a wall is refused for the missing wall.
    // Keys inside the JSON bobbin are reported with a dot, as bobbin.wall.
    const struct {
        std::string text;
        int line;
        const char* field;
    } cases[] = {
        {head + "3" + core + ",,,\n", 3, "number"},
        {head + "2.5" + core + ",,,\n", 3, "number"},
        {head + "2" + core + ",1.5,,\n", 3, "bobbinWall"},
        {head + "2" + core + "1,16.5,,\n", 3, "bobbinFlange"},
        {head + "2" + core + "1,1,,-2\n", 3, "bobbinWindingHeight"},
        {json + "{\"flange\": 1}}\n]}", 2, "bobbin.wall"},
        {json + "{\"wall\": 1, \"flange\": 1, \"colour\": \"red\"}}\n]}", 2, "bobbin.colour"},
        {json + "\"own\"}\n]}", 2, "bobbin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseCoreFile("cores.csv", c.text);
            ADD_FAILURE() << "read";
        } catch (const CatalogueFileError& error) {
            EXPECT_EQ(error.line(), c.line) << error.what();
            EXPECT_EQ(error.field(), c.field) << error.what();
        }
    }
    // Wall and flanges alone: the winding space is what they leave of the window, the bobbin
    // named as the core's own.
    const CoreCatalogue cores = parseCoreFile("cores.csv", head + "2" + core + "1.5,3,,\n");
    ASSERT_TRUE(cores.row(2).bobbin);
    // The wall is taken once from the height, 11 - 1.5 = 9.5, and the flange twice from the width,
    // 33 - 2 x 3 = 27.
    EXPECT_EQ(*cores.row(2).bobbin, (Bobbin{"EI 66/22 standard", 1.5, 3, 27, 9.5}));
    // Four empty fields mean no bobbin at all, not one with zero sizes.
    EXPECT_FALSE(cores.row(1).bobbin);
    EXPECT_EQ(cores.row(2).catalogue, "cores");
}

// The columns or keys decide, not the file name. A name column alone fits both kinds, so a header
// with nothing else known is refused.
TEST(CatalogueCheck, SaysWhatTheFileHolds) {
    EXPECT_EQ(catalogueFileKind("a.csv", kCoreCsv), CatalogueFileKind::Cores);
    EXPECT_EQ(catalogueFileKind("a.csv", kWireCsv), CatalogueFileKind::Wires);
    EXPECT_EQ(catalogueFileKind("a.json", kWireJson), CatalogueFileKind::Wires);
    EXPECT_THROW(catalogueFileKind("a.csv", "name,colour\n"), CatalogueFileError);
}

}  // namespace
}  // namespace trafo
