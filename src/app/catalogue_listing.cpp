/*
 * Writes core catalogues and wire tables to a stream as aligned text, CSV or JSON. The text tables
 * round figures to fixed columns for reading, while the CSV writers use the shortest decimal that
 * gives the same double back. One array of names and member pointers drives the core figures in
 * both CSV and JSON, so the two forms share names and order. Rows are numbered from 1, and a core
 * may have no bobbin, which each form shows in its own way.
 */
#include "app/catalogue_listing.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/catalogue_registry.h"
#include "catalogue/wire_tables.h"
#include "console/free_text.h"
#include "record_io/json_text.h"

namespace trafo {

namespace {

// Without a precision, std::to_chars writes the fewest digits that read back as the same double,
// whatever the locale: 0.1 gives "0.1". The longest such text for a double has 24 characters, so
// the 32 here suffice and the result's error code needs no test.
std::string shortest(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

// Drops spaces at the end only. The text tables and the bobbin name comparison use it; the CSV and
// JSON core listings write the name with its blanks.
std::string trimmed(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Quoted when it holds what CSV separates by, or blanks at an end that a reader would drop.
std::string csvField(const std::string& text) {
    const bool blankEnd = !text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                            text.front() == '\t' || text.back() == '\t');
    if (!blankEnd && text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string field = "\"";
    // A quote inside the field is doubled, as CSV readers expect: a"b becomes "a""b".
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

// Pairs a column or key name with the member it is read from, so one loop can write the figures of
// a core.
struct CoreFigure {
    const char* name;
    double CoreType::*field;
};

// The order here is the order of the CSV columns, and header and rows both follow it. The names
// are the column names and JSON keys, so renaming one changes the file format. The array's size
// must equal the number of entries: a spare one would hold null pointers.
constexpr std::array<CoreFigure, 10> kCoreFigures{{
    {"ironArea", &CoreType::ironArea},
    {"column2", &CoreType::column2},
    {"magneticPathLength", &CoreType::magneticPathLength},
    {"meanTurnLength", &CoreType::meanTurnLength},
    {"ironMass", &CoreType::ironMass},
    {"efficiency", &CoreType::efficiency},
    {"windowHeight", &CoreType::windowHeight},
    {"windowWidth", &CoreType::windowWidth},
    {"coolingSurface", &CoreType::coolingSurface},
    {"ratedPower", &CoreType::ratedPower},
}};

}  // namespace

void writeKnownCatalogues(std::ostream& out) {
    out << cliText("Katalogy jader (--catalogue NAME):") << "\n";
    for (const KnownCoreCatalogue& known : knownCoreCatalogues()) {
        const CoreCatalogue& catalogue = known.catalogue();
        // The buffer has to hold the whole line with its line feed, since snprintf cuts what does
        // not fit.
        char line[128];
        std::snprintf(line, sizeof line, "  %-14s %s %-4s %3d %s\n", known.name, cliText("verze"),
                      catalogue.version.c_str(), catalogue.size(), cliText("jader"));
        out << line;
    }
    out << cliText("Tabulky dratu:") << "\n";
    for (const std::string& name : wireTableNames()) {
        // The lookup is used without a null test because the name comes from wireTableNames()
        // itself.
        const WireTable& table = wireTableNamed(name)->table;
        char line[160];
        std::snprintf(line, sizeof line, "  %-14s %3d %s, %s %s\n", name.c_str(), table.size(),
                      cliText("dratu"), cliText("verze"), table.version().c_str());
        out << line;
    }
}

void writeCoreTable(std::ostream& out, const CoreCatalogue& catalogue) {
    out << cliText("Katalog ") << catalogue.name << " " << catalogue.version << ": "
        << catalogue.size() << " " << cliText("jader") << "\n\n";
    // TRANSLATORS: each name stands over its column
    out << cliText(
               "  # jmeno         S cm2 lFe cm  lm cm    m kg   eta  okno b x h mm     A cm2    P W"
               "  kostra stena celo   vinuti b x h mm")
        << "\n";
    // Row numbers run from 1 to size() inclusive, and the same number is printed in the first
    // column.
    for (int number = 1; number <= catalogue.size(); ++number) {
        const CoreType& row = catalogue.row(number);
        char line[256];
        // The widths match the heading above: 3 for the number, a blank, 12 for the name, a blank
        // and 6 for the area end at column 23, where "S cm2" ends. The window is printed width
        // first, although kCoreFigures has the height first.
        std::snprintf(line, sizeof line,
                      "%3d %-12s %6.2f %6.2f %6.2f %7.3f %5.3f %7.1f x %5.1f %7.1f %6.1f", number,
                      trimmed(row.name).c_str(), row.ironArea, row.magneticPathLength,
                      row.meanTurnLength, row.ironMass, row.efficiency, row.windowWidth,
                      row.windowHeight, row.coolingSurface, row.ratedPower);
        out << line;
        // The bobbin's figures end the line, so a core without one gets a single word in place of
        // the four numbers and no later column shifts.
        if (row.bobbin) {
            std::snprintf(line, sizeof line, "  %11.2f %6.2f %9.1f x %5.1f", row.bobbin->wall,
                          row.bobbin->flange, row.bobbin->windingWidth, row.bobbin->windingHeight);
            out << line;
        } else {
            out << "  " << cliText("zadna");
        }
        out << "\n";
    }
}

namespace {

// Whether a bobbin's name is other than the one a file reader gives it when none is written.
bool namedOtherwise(const CoreType& row) {
    // A core without a bobbin gives false. For a core named "A " the expected bobbin name is "A
    // standard", as the blanks at the end are dropped before the comparison.
    return row.bobbin && row.bobbin->name != trimmed(row.name) + " standard";
}

}  // namespace

// Goes through the rows twice: the header must already say whether there is a bobbinName column,
// and that depends on all the rows.
void writeCoreCsv(std::ostream& out, const CoreCatalogue& catalogue) {
    bool names = false;
    // One bobbin with a name of its own is enough to add the column for the whole file.
    for (const CoreType& row : catalogue.rows) names = names || namedOtherwise(row);
    out << "number,name";
    for (const CoreFigure& figure : kCoreFigures) out << ',' << figure.name;
    out << ",bobbinWall,bobbinFlange,bobbinWindingWidth,bobbinWindingHeight"
        << (names ? ",bobbinName\r\n" : "\r\n");
    for (int number = 1; number <= catalogue.size(); ++number) {
        const CoreType& row = catalogue.row(number);
        out << number << ',' << csvField(row.name);
        // Reads the member the entry points to, in the same order as the header's loop.
        for (const CoreFigure& figure : kCoreFigures) out << ',' << shortest(row.*figure.field);
        if (row.bobbin) {
            for (const double value : {row.bobbin->wall, row.bobbin->flange,
                                       row.bobbin->windingWidth, row.bobbin->windingHeight}) {
                out << ',' << shortest(value);
            }
        } else {
            // Four empty fields stand for the wall, flange, winding width and winding height, so
            // the row keeps as many fields as the header.
            out << ",,,,";
        }
        // Once the column exists, a row without a bobbin still writes its comma and an empty
        // field.
        if (names) out << ',' << (row.bobbin ? csvField(row.bobbin->name) : std::string());
        out << "\r\n";
    }
}

// The ordered form of the JSON type keeps keys as they were inserted, so number and name come
// first and the figures follow in the array's order.
void writeCoreJson(std::ostream& out, const CoreCatalogue& catalogue) {
    // Made an array explicitly so that a catalogue without rows gives [] and not null.
    nlohmann::ordered_json cores = nlohmann::ordered_json::array();
    for (int number = 1; number <= catalogue.size(); ++number) {
        const CoreType& row = catalogue.row(number);
        nlohmann::ordered_json core = {{"number", number}, {"name", row.name}};
        for (const CoreFigure& figure : kCoreFigures) core[figure.name] = row.*figure.field;
        if (row.bobbin) {
            // The key is left out for a core without a bobbin. Unlike the CSV, the bobbin's name
            // is written even when it is the usual one.
            core["bobbin"] = {{"name", row.bobbin->name},
                              {"wall", row.bobbin->wall},
                              {"flange", row.bobbin->flange},
                              {"windingWidth", row.bobbin->windingWidth},
                              {"windingHeight", row.bobbin->windingHeight}};
        }
        cores.push_back(core);
    }
    writeJsonText(out,
                  {{"name", catalogue.name}, {"version", catalogue.version}, {"cores", cores}});
}

void writeWireTable(std::ostream& out, const NamedWireTable& wires) {
    const WireTable& table = wires.table;
    out << cliText("Tabulka dratu ") << table.name() << " " << table.version() << ": "
        << table.size() << " " << cliText("dratu") << "\n\n";
    // TRANSLATORS: each name stands over its column
    out << cliText("  # jmeno              d mm   d1 mm    R ohm/m") << "\n";
    // The name comes from the NamedWireTable by row number, while the figures come from the gauge
    // in the same row.
    for (int number = 1; number <= table.size(); ++number) {
        const WireGauge& row = table.row(number);
        char line[160];
        std::snprintf(line, sizeof line, "%3d %-16s %6.3f %7.3f %10.5f\n", number,
                      wires.rowName(number).c_str(), row.diameter, row.insulatedDiameter,
                      row.resistancePerMetre);
        out << line;
    }
}

// Has no number column, unlike the core CSV; the order of the lines alone carries the order of the
// wires.
void writeWireCsv(std::ostream& out, const NamedWireTable& wires) {
    const WireTable& table = wires.table;
    out << "name,diameter,insulatedDiameter,resistancePerMetre\r\n";
    for (int number = 1; number <= table.size(); ++number) {
        const WireGauge& row = table.row(number);
        out << csvField(wires.rowName(number)) << ',' << shortest(row.diameter) << ','
            << shortest(row.insulatedDiameter) << ',' << shortest(row.resistancePerMetre) << "\r\n";
    }
}

void writeWireJson(std::ostream& out, const NamedWireTable& wires) {
    const WireTable& table = wires.table;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int number = 1; number <= table.size(); ++number) {
        const WireGauge& row = table.row(number);
        // A braced list whose elements are all pairs starting with a string becomes a JSON object,
        // so each wire is one object with four keys.
        rows.push_back({{"name", wires.rowName(number)},
                        {"diameter", row.diameter},
                        {"insulatedDiameter", row.insulatedDiameter},
                        {"resistancePerMetre", row.resistancePerMetre}});
    }
    writeJsonText(out, {{"name", table.name()}, {"version", table.version()}, {"wires", rows}});
}

}  // namespace trafo
