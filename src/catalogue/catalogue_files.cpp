// Reading a catalogue file of cores or wires: the rows are gathered as named texts from either
// format, then each is checked field by field; the catalogue is returned only when every row is.
#include "catalogue/catalogue_files.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "console/free_text.h"
#include "record_io/json_document.h"
#include "record_io/record_json_error.h"

namespace trafo {

namespace {

// Builds, for example, wires.csv:7: pole "diameter": chybi, before translation. A line of 0 leaves
// out the line number and an empty field name leaves out the field part, for errors that concern
// the file as a whole.
std::string errorText(const std::string& file, int line, const std::string& field,
                      const std::string& what) {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
    if (!field.empty()) text += filledIn(cliText("pole \"%s\""), {field}) + ": ";
    return text + what;
}

// A field of a row as the file gives it: its text, and whether JSON gave it as a string.
struct RawField {
    // The column name or JSON key, with a dotted prefix for the parts of a JSON bobbin.
    std::string name;
    std::string text;
    bool quoted = false;  // a JSON string; CSV fields are neither
    bool fromJson = false;
};

// One core or wire before its checks. The line is kept for error messages, and the json flag
// decides how the bobbin fields are spelt when they are looked up.
struct RawRow {
    int line = 0;
    bool json = false;
    std::vector<RawField> fields;
};

// What both formats are brought to, so that the checks further on are written once.
struct RawFile {
    std::string name;     // the catalogue's name
    std::string version;  // its version
    std::vector<RawRow> rows;
};

// Every refusal in the reading code goes through here. It does not return, so callers can go on as
// if the tested condition holds.
[[noreturn]] void fail(const std::string& file, int line, const std::string& field,
                       const std::string& what) {
    throw CatalogueFileError(file, line, field, what);
}

// Turns "lib/my.cores.csv" into "my.cores": only the last extension goes. A name whose single dot
// comes first, such as ".csv", is kept whole. Without a slash the search gives npos, and adding 1
// wraps it to 0, so the whole path is taken.
std::string baseName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

// The contents decide the format, not the file's extension. Only an opening brace counts, so a
// file that begins with a bracket is read as CSV.
bool looksLikeJson(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{';
}

// --- CSV -------------------------------------------------------------------------------------

// The fields of one line: separated by commas, a field in double quotes may hold commas and
// doubled quotes. Blanks round an unquoted field are dropped; a quoted field is taken as it
// stands, so a name may keep its trailing blanks.
std::vector<std::string> csvFields(const std::string& file, int lineNumber,
                                   const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    // Ends the current field and resets the state for the next one. The clear is needed because a
    // moved-from string has no certain contents.
    const auto close = [&] {
        if (!wasQuoted) {
            const std::size_t first = field.find_first_not_of(" \t");
            const std::size_t last = field.find_last_not_of(" \t");
            // A field of nothing but blanks has no first character to keep and becomes empty.
            field =
                first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
        }
        fields.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Two quotes in a row inside a quoted field stand for one, and the extra step skips
            // the second, so "a ""b""" gives a "b". This test has to come before the one for a
            // closing quote.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.find_first_not_of(" \t") == std::string::npos) {
            // A quote opens a quoted field only when nothing but blanks has come before it; the
            // clear then drops those blanks. In a field like 5" the quote is an ordinary
            // character.
            quoted = true;
            wasQuoted = true;
            field.clear();
        } else if (c == ',') {
            // Reached only outside quotes, so a comma within a quoted field is kept as text.
            close();
        } else if (!wasQuoted || (c != ' ' && c != '\t')) {
            // Blanks between a closing quote and the next comma are dropped by the condition
            // above.
            field += c;
        }
    }
    // One line is parsed at a time, so a quoted field cannot run on into the next line.
    if (quoted) fail(file, lineNumber, {}, cliText("uvozovky nejsou uzavreny"));
    // The last field has no comma after it to close it. A line that ends in a comma therefore has
    // one more, empty, field.
    close();
    return fields;
}

RawFile csvFile(const std::string& file, const std::string& text) {
    // CSV has no place for a catalogue name or version, so the name comes from the path and the
    // version is the fixed word "file".
    RawFile raw{baseName(file), "file", {}};
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> header;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so the numbers in messages match the file's own
        // lines.
        ++number;
        // Takes off the carriage return left by Windows line ends, which would otherwise stick to
        // the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The blank test comes first, so line[0] is read only when the line has a character. A
        // comment must have its # in the very first column.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        std::vector<std::string> fields = csvFields(file, number, line);
        // An empty header means that it has not been read yet. csvFields returns at least one
        // field, so this branch is taken once.
        if (header.empty()) {
            header = std::move(fields);
            for (const std::string& name : header) {
                if (name.empty()) fail(file, number, {}, cliText("prazdny nazev sloupce"));
            }
            continue;
        }
        // Checked before the fields are paired with the header, because the loop below uses one
        // index for both.
        if (fields.size() != header.size()) {
            fail(file, number, {},
                 filledIn(cliText("%s poli misto %s podle zahlavi"),
                          {std::to_string(fields.size()), std::to_string(header.size())}));
        }
        RawRow row{number, false, {}};
        row.fields.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // An empty cell is treated as a field not given: an optional value gets its default
            // and a required one is reported as missing.
            if (!fields[i].empty())
                row.fields.push_back({header[i], std::move(fields[i]), false, false});
        }
        raw.rows.push_back(std::move(row));
    }
    if (header.empty()) fail(file, 0, {}, cliText("soubor nema zahlavi se jmeny sloupcu"));
    return raw;
}

// --- JSON ------------------------------------------------------------------------------------

void addJsonField(const std::string& file, RawRow& row, const std::string& name,
                  const JsonValue& value) {
    // A null counts as a field not given, like an empty cell in CSV.
    if (value.kind == JsonValue::Kind::Null) return;
    if (value.kind != JsonValue::Kind::String && value.kind != JsonValue::Kind::Number)
        fail(file, value.line, name, cliText("musi byt cislo nebo retezec"));
    // A number stays as text here and is converted later in RowFields::number, by the same code as
    // for CSV. The quoted flag lets that code refuse a number written as a string.
    row.fields.push_back({name, value.text, value.kind == JsonValue::Kind::String, true});
}

// The rows key is "cores" or "wires" as the caller expects, and a key other than that one, "name"
// and "version" is refused. So a wire file read as cores fails on its "wires" key.
RawFile jsonFile(const std::string& file, const std::string& text, const char* rowsKey) {
    JsonValue document;
    try {
        document = parseJsonDocument(text);
    } catch (const RecordJsonError& error) {
        fail(file, 0, {}, error.what());
    }
    if (document.kind != JsonValue::Kind::Object)
        fail(file, document.line, {}, cliText("soubor neni objekt JSON"));
    // These are defaults, which the file's own "name" and "version" replace below.
    RawFile raw{baseName(file), "file", {}};
    // Tells a missing rows key from an empty array, which rawFile refuses with a different
    // message.
    bool hasRows = false;
    for (const JsonMember& member : document.members) {
        const JsonValue& value = member.value;
        if (member.name == "name" || member.name == "version") {
            if (value.kind != JsonValue::Kind::String)
                fail(file, value.line, member.name, cliText("musi byt retezec"));
            (member.name == "name" ? raw.name : raw.version) = value.text;
        } else if (member.name == rowsKey) {
            if (value.kind != JsonValue::Kind::Array)
                fail(file, value.line, member.name, cliText("musi byt pole"));
            hasRows = true;
            for (const JsonValue& element : value.elements) {
                if (element.kind != JsonValue::Kind::Object)
                    fail(file, element.line, member.name, cliText("kazdy prvek musi byt objekt"));
                RawRow row{element.line, true, {}};
                for (const JsonMember& field : element.members) {
                    const JsonValue& v = field.value;
                    // A core's bobbin is an object of its own; its fields are "bobbin.wall"...
                    if (v.kind == JsonValue::Kind::Object && field.name == "bobbin") {
                        // The bobbin's parts are flattened into the row, so {"bobbin": {"wall":
                        // 1.5}} becomes a field named "bobbin.wall". A bobbin that is not an
                        // object falls through to the ordinary case below.
                        for (const JsonMember& part : v.members) {
                            addJsonField(file, row, "bobbin." + part.name, part.value);
                        }
                        continue;
                    }
                    addJsonField(file, row, field.name, v);
                }
                raw.rows.push_back(std::move(row));
            }
        } else {
            // Refused and not skipped, so that a misspelt key is noticed.
            fail(file, value.line, member.name, cliText("neznamy klic"));
        }
    }
    if (!hasRows) fail(file, document.line, rowsKey, cliText("chybi"));
    return raw;
}

// --- Fields ----------------------------------------------------------------------------------

// A row's fields, each taken once; what is left over is refused.
class RowFields {
  public:
    // Refuses a row that names a field twice, since find would return the first and the second
    // would be left over. This also covers a repeated column in a CSV header, provided both cells
    // are filled. The object keeps references to the file name and the row, so both must outlive
    // it.
    RowFields(const std::string& file, const RawRow& row) : file_(file), row_(row) {
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (row.fields[j].name == row.fields[i].name)
                    fail(file_, row_.line, row.fields[i].name, cliText("je zadano dvakrat"));
            }
        }
        taken_.assign(row.fields.size(), false);
    }

    // Does not look at the quoted flag, so a JSON name may also be a bare number, taken as its
    // text.
    std::optional<std::string> text(const char* name) {
        const RawField* field = find(name);
        if (!field) return std::nullopt;
        return field->text;
    }

    // A number above `lowest` (at or above it when `orEqual`), at most `highest`.
    std::optional<double> number(const char* name, double lowest, bool orEqual = false,
                                 double highest = HUGE_VAL) {
        const RawField* field = find(name);
        if (!field) return std::nullopt;
        // Only JSON strings carry the flag. A quoted CSV cell that holds a number is accepted.
        if (field->quoted) fail(file_, row_.line, name, cliText("musi byt cislo, ne retezec"));
        double value = 0;
        const char* begin = field->text.data();
        const char* end = begin + field->text.size();
        // from_chars does not depend on the locale, so the decimal mark is a point. It stops at
        // the first character it cannot use, and the comparison with the end is what refuses
        // "12mm". It also reads "inf" and "nan", which the isfinite test turns away.
        const auto [stop, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || stop != end || !std::isfinite(value)) {
            fail(file_, row_.line, name, filledIn(cliText("\"%s\" neni cislo"), {field->text}));
        }
        char bound[32];
        // With a lowest of 0, the value 0 is refused by default and accepted when orEqual is set.
        if (orEqual ? !(value >= lowest) : !(value > lowest)) {
            std::snprintf(bound, sizeof bound, "%g", lowest);
            fail(file_, row_.line, name,
                 filledIn(orEqual ? cliText("musi byt aspon %s, ne %s")
                                  : cliText("musi byt vetsi nez %s, ne %s"),
                          {bound, field->text}));
        }
        // The highest value itself is allowed, so an efficiency of 1 passes and 87, written as a
        // percentage, does not.
        if (value > highest) {
            std::snprintf(bound, sizeof bound, "%g", highest);
            fail(file_, row_.line, name,
                 filledIn(cliText("musi byt nejvys %s, ne %s"), {bound, field->text}));
        }
        return value;
    }

    // The same checks as number, but a field that is absent is an error.
    double required(const char* name, double lowest, bool orEqual = false,
                    double highest = HUGE_VAL) {
        const std::optional<double> value = number(name, lowest, orEqual, highest);
        if (!value) fail(file_, row_.line, name, cliText("chybi"));
        return *value;
    }

    // Must be called after every known field has been asked for, because a field not yet looked up
    // counts as unknown.
    void noneLeft() const {
        for (std::size_t i = 0; i < taken_.size(); ++i) {
            if (!taken_[i]) fail(file_, row_.line, row_.fields[i].name, cliText("neznamy klic"));
        }
    }

  private:
    // Finding a field marks it as taken, which is how noneLeft knows what was asked for. The
    // pointer is into the row and is valid as long as the row is.
    const RawField* find(const char* name) {
        for (std::size_t i = 0; i < row_.fields.size(); ++i) {
            if (row_.fields[i].name == name) {
                taken_[i] = true;
                return &row_.fields[i];
            }
        }
        return nullptr;
    }

    const std::string& file_;
    const RawRow& row_;
    // Runs parallel to the row's fields, one flag for each at the same index.
    std::vector<bool> taken_;
};

std::string readWhole(const std::string& path) {
    // Binary mode hands over the bytes as they are; line ends are dealt with by the parsers.
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, 0, {}, filledIn(cliText("nelze cist: %s"), {std::strerror(errno)}));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RawFile rawFile(const std::string& path, const std::string& text, const char* rowsKey) {
    RawFile raw = looksLikeJson(text) ? jsonFile(path, text, rowsKey) : csvFile(path, text);
    // Callers can rely on at least one row, and checkCatalogueFile does when it prints the first
    // and the last.
    if (raw.rows.empty()) fail(path, 0, rowsKey, cliText("soubor nema zadny radek"));
    return raw;
}

// Keeps at most six significant digits, which is enough for names and messages; the stored values
// are not rounded.
std::string shortNumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A bobbin's field as the format names it: "bobbin.wall" in JSON, "bobbinWall" in CSV.
std::string bobbinField(const RawRow& row, std::string part) {
    if (row.json) return "bobbin." + part;
    // Raises the first letter to a capital, so "windingWidth" becomes "bobbinWindingWidth". The
    // arithmetic needs a part that begins with a small letter from a to z.
    part[0] = static_cast<char>(part[0] - 'a' + 'A');
    return "bobbin" + part;
}

// The core's own bobbin, when the row gives one: its wall and flanges, its winding space as
// given or else what the wall and flanges leave of the window.
std::optional<Bobbin> bobbinOf(const std::string& path, const RawRow& row, RowFields& fields,
                               const CoreType& core) {
    const std::string nameField = bobbinField(row, "name");
    const std::string wallField = bobbinField(row, "wall");
    const std::string flangeField = bobbinField(row, "flange");
    const std::string widthField = bobbinField(row, "windingWidth");
    const std::string heightField = bobbinField(row, "windingHeight");
    // All five fields are asked for before anything is decided, so they are marked as taken on
    // every path.
    const std::optional<std::string> name = fields.text(nameField.c_str());
    const std::optional<double> wall = fields.number(wallField.c_str(), 0, true);
    const std::optional<double> flange = fields.number(flangeField.c_str(), 0, true);
    const std::optional<double> width = fields.number(widthField.c_str(), 0);
    const std::optional<double> height = fields.number(heightField.c_str(), 0);
    // A core with none of the five has no bobbin, which is not an error.
    if (!name && !wall && !flange && !width && !height) return std::nullopt;
    // Once any bobbin field is given, the wall and the flange are both required, even when the
    // winding width and height are given too.
    if (!wall) fail(path, row.line, wallField, cliText("chybi"));
    if (!flange) fail(path, row.line, flangeField, cliText("chybi"));
    std::string trimmedName = core.name;
    while (!trimmedName.empty() && trimmedName.back() == ' ') trimmedName.pop_back();
    // A flange stands at both ends of the width, while the wall is taken off the height once. A
    // window 45 wide and 15 high with a wall of 1.5 and a flange of 1 leaves 43 by 13.5. A bobbin
    // without a name is called after its core, less the trailing blanks.
    Bobbin bobbin{name && !name->empty() ? *name : trimmedName + " standard", *wall, *flange,
                  core.windowWidth - 2 * *flange, core.windowHeight - *wall};
    // A measured winding space takes the place of the derived one.
    if (width) bobbin.windingWidth = *width;
    if (height) bobbin.windingHeight = *height;
    // A flange of 23 in a width of 45 would leave -1. The message names the flange, as that is the
    // field to change.
    if (!(bobbin.windingWidth > 0)) {
        fail(path, row.line, width ? widthField : flangeField,
             cliText("civka nenecha misto pro vinuti"));
    }
    if (!(bobbin.windingHeight > 0)) {
        fail(path, row.line, height ? heightField : wallField,
             cliText("civka nenecha misto pro vinuti"));
    }
    return bobbin;
}

// Fills one core from its row; the number passed in is its place in the catalogue, counted from 1.
// Values are checked in the order they are read, so the first one at fault is the one reported.
CoreType coreOf(const std::string& path, const RawRow& row, int number) {
    RowFields fields(path, row);
    CoreType core;
    // A listing numbers its rows; a number given must be the row's own.
    if (const std::optional<double> given = fields.number("number", 0)) {
        // Compared as numbers, so "3.0" is accepted for row 3. A row moved or deleted without
        // renumbering is caught here.
        if (*given != number) {
            fail(path, row.line, "number",
                 filledIn(cliText("radek je %s. v katalogu, ne %s"),
                          {std::to_string(number), shortNumberText(*given)}));
        }
    }
    const std::optional<std::string> name = fields.text("name");
    if (!name || name->empty()) fail(path, row.line, "name", cliText("chybi"));
    core.name = *name;
    core.ironArea = fields.required("ironArea", 0);
    // May be left out, and then counts as 0.
    core.column2 = fields.number("column2", 0, true).value_or(0);
    core.magneticPathLength = fields.required("magneticPathLength", 0);
    core.meanTurnLength = fields.required("meanTurnLength", 0);
    core.ironMass = fields.required("ironMass", 0);
    core.efficiency = fields.required("efficiency", 0, false, 1);
    core.windowHeight = fields.required("windowHeight", 0);
    core.windowWidth = fields.required("windowWidth", 0);
    core.coolingSurface = fields.required("coolingSurface", 0);
    core.ratedPower = fields.required("ratedPower", 0);
    // Has to follow the window's height and width, from which the winding space is derived, and
    // come before noneLeft, which would otherwise refuse the bobbin's fields as unknown.
    core.bobbin = bobbinOf(path, row, fields, core);
    fields.noneLeft();
    return core;
}

std::string shortNumber(double value) {
    return shortNumberText(value);
}

std::string diameterName(double diameter) {
    return shortNumber(diameter) + " mm";
}

}  // namespace

// The base class is initialised first, so the message is built from the file and field names
// before they are moved into the members.
CatalogueFileError::CatalogueFileError(std::string file, int line, std::string field,
                                       const std::string& what)
    : std::runtime_error(errorText(file, line, field, what)),
      file_(std::move(file)),
      line_(line),
      field_(std::move(field)) {}

CoreCatalogue parseCoreFile(const std::string& path, const std::string& text) {
    const RawFile raw = rawFile(path, text, "cores");
    CoreCatalogue catalogue{raw.name, raw.version, {}};
    for (const RawRow& row : raw.rows) {
        // The size before the push plus 1 is this row's number: the first core is 1.
        catalogue.rows.push_back(coreOf(path, row, catalogue.size() + 1));
        // Each core names its catalogue in the outputs, as the built-in ones do; a file that
        // calls itself by the stored catalogue's name is named as that one is, by omission.
        if (raw.name != storedCoreCatalogue().name) catalogue.rows.back().catalogue = raw.name;
    }
    return catalogue;
}

// Reads the wires into a table and a separate list of names in the same order, so the name at
// index 0 belongs to row 1 of the table.
NamedWireTable parseWireFile(const std::string& path, const std::string& text) {
    const RawFile raw = rawFile(path, text, "wires");
    std::vector<WireGauge> rows;
    std::vector<std::string> names;
    for (const RawRow& raw_row : raw.rows) {
        RowFields fields(path, raw_row);
        const std::optional<std::string> name = fields.text("name");
        WireGauge gauge{};
        gauge.diameter = fields.required("diameter", 0);
        // The search for the thinnest wire takes the rows in order.
        if (!rows.empty() && !(gauge.diameter > rows.back().diameter)) {
            fail(path, raw_row.line, "diameter", cliText("radky musi jit podle prumeru vzestupne"));
        }
        // The bare diameter is the lower limit, and equal to it is allowed: a 0.5 mm wire may be
        // given as 0.5 insulated but not as 0.49.
        gauge.insulatedDiameter = fields.required("insulatedDiameter", gauge.diameter, true);
        // A resistance left out is worked out from the bare diameter as for copper.
        gauge.resistancePerMetre = fields.number("resistancePerMetre", 0)
                                       .value_or(copperResistancePerMetre(gauge.diameter));
        fields.noneLeft();
        rows.push_back(gauge);
        // A wire without a name is called by its diameter, for example "0.5 mm".
        names.push_back(name && !name->empty() ? *name : diameterName(gauge.diameter));
    }
    return {WireTable(raw.name, raw.version, std::move(rows)), std::move(names)};
}

CoreCatalogue readCoreFile(const std::string& path) {
    return parseCoreFile(path, readWhole(path));
}

NamedWireTable readWireFile(const std::string& path) {
    return parseWireFile(path, readWhole(path));
}

// Looks only for a telling key or column and leaves the checking of the rest to the parse
// functions. In JSON the first of "cores" and "wires" to appear decides.
CatalogueFileKind catalogueFileKind(const std::string& path, const std::string& text) {
    if (looksLikeJson(text)) {
        JsonValue document;
        try {
            document = parseJsonDocument(text);
        } catch (const RecordJsonError& error) {
            fail(path, 0, {}, error.what());
        }
        for (const JsonMember& member : document.members) {
            if (member.name == "cores") return CatalogueFileKind::Cores;
            if (member.name == "wires") return CatalogueFileKind::Wires;
        }
        fail(path, document.line, {}, cliText("chybi klic \"cores\" nebo \"wires\""));
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
        for (const std::string& column : csvFields(path, 1, line)) {
            if (column == "ironArea") return CatalogueFileKind::Cores;
            if (column == "diameter") return CatalogueFileKind::Wires;
        }
        // Only the first line that is neither blank nor a comment is looked at, as that is the
        // header.
        break;
    }
    fail(path, 0, {}, cliText("zahlavi nema sloupec \"ironArea\" ani \"diameter\""));
}

void checkCatalogueFile(const std::string& path, std::ostream& out) {
    // The text is read once and used both to find the kind and to parse, so both steps see the
    // same contents.
    const std::string text = readWhole(path);
    if (catalogueFileKind(path, text) == CatalogueFileKind::Cores) {
        // Parsing throws at the first fault, so the summary is printed only for a file that
        // passed. The powers shown are those of the first and last rows.
        const CoreCatalogue cores = parseCoreFile(path, text);
        out << path << ": "
            << filledIn(cliText("%s jader, %s az %s W"),
                        {std::to_string(cores.size()), shortNumber(cores.rows.front().ratedPower),
                         shortNumber(cores.rows.back().ratedPower)})
            << "\n";
        return;
    }
    // The rows rise by diameter, so the first and the last are the thinnest and the thickest wire.
    // Table rows are numbered from 1, which makes the size the number of the last one.
    const NamedWireTable wires = parseWireFile(path, text);
    out << path << ": "
        << filledIn(cliText("%s dratu, %s az %s"),
                    {std::to_string(wires.table.size()), diameterName(wires.table.row(1).diameter),
                     diameterName(wires.table.row(wires.table.size()).diameter)})
        << "\n";
}

}  // namespace trafo
