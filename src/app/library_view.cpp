// The library's tables, its list as JSON and the side-by-side comparison.
#include "app/library_view.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "console/free_text.h"
#include "library/design_lines.h"
#include "library/library_text.h"
#include "record_io/json_text.h"

namespace trafo {

namespace {

using Json = nlohmann::ordered_json;

// Turns stored designs into text: list, single design, JSON and comparison. The single table and
// the comparison share one method: nested JSON is flattened by leaves into pairs of path and text,
// which are then printed as rows. Escaping happens only at output, through shownText, so the
// comparison works on the raw values. Column widths are counted in bytes of the text as shown.
std::string shownText(const std::string& text, bool escape) {
    return escape ? escapedForTerminal(text) : text;
}

// Tags "a" and "b" give "a,b", and no tags give an empty text. Each tag is escaped by itself
// before joining.
std::string joinedTags(const std::vector<std::string>& tags, bool escape) {
    std::string joined;
    for (const std::string& tag : tags) {
        if (!joined.empty()) joined += ",";
        joined += shownText(tag, escape);
    }
    return joined;
}

// The digits argument fills the star in the format: 12.34 with 1 digit gives "12.3". Output beyond
// 63 characters is cut by snprintf.
std::string fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Every leaf of a JSON value under its path ("windings[1].turns"), in the value's order.
void leaves(const Json& value, const std::string& path,
            std::vector<std::pair<std::string, std::string>>& out) {
    // Recursion carries the path down: {"windings":[{"turns":5}]} becomes "windings[0].turns" with
    // "5". The empty path at the root avoids a leading dot. An empty object or array adds no
    // entry.
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            leaves(member, path.empty() ? key : path + "." + key, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            leaves(value[i], path + "[" + std::to_string(i) + "]", out);
    } else {
        // Strings are taken without their JSON quotes; numbers, booleans and null use their JSON
        // spelling. The text "5" and the number 5 therefore come out alike.
        out.emplace_back(path, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

// Number, creation and modification times are left out, so the comparison never lists them as
// differences.
Json comparedJson(const StoredDesign& design) {
    Json record = Json::parse(design.record, nullptr, false);
    // With exceptions turned off, unreadable text parses to a discarded value; an empty object in
    // its place adds no fields, and the other design's record fields then stand against "-".
    if (record.is_discarded()) record = Json::object();
    return {{"name", design.name}, {"notes", design.notes},
            {"tags", design.tags}, {"asked", askedToJson(design.asked)},
            {"record", record},    {"programVersion", design.programVersion}};
}

}  // namespace

void writeListTable(std::ostream& out, const std::vector<DesignSummary>& designs, bool escape) {
    // Holds only the formatted columns. Names and tags, whose length is open, go straight to the
    // stream and are not cut by it.
    char line[256];
    // TRANSLATORS: the list's columns: 6, 24, 4, 9, 22 and 24 letters at most
    std::snprintf(line, sizeof line, "%6s  %-24s %4s %9s  %-22s %-24s %s\n", cliText("cislo"),
                  cliText("jmeno"), cliText("c.j."), cliText("vykon W"), cliText("stav"),
                  cliText("vytvoren"), cliText("stitky"));
    out << line;
    for (const DesignSummary& design : designs) {
        std::snprintf(line, sizeof line, "%6lld  ", static_cast<long long>(design.number));
        out << line;
        const std::string name = shownText(design.name, escape);
        // A name of 24 bytes or more gets no padding; the space that starts the next format still
        // separates it from the core number.
        out << name;
        // Pads by bytes; a name of wide or many-byte characters only shifts its own line.
        if (name.size() < 24) out << std::string(24 - name.size(), ' ');
        std::snprintf(line, sizeof line, " %4d %9s  %-22s %-24s ", design.core,
                      fixed(design.secondaryPower, 1).c_str(), design.status.c_str(),
                      design.created.c_str());
        out << line << joinedTags(design.tags, escape) << "\n";
    }
}

void writeListJson(std::ostream& out, const std::vector<DesignSummary>& designs) {
    // Starting from an array makes an empty library come out as an empty list and not as null.
    Json list = Json::array();
    for (const DesignSummary& design : designs) {
        // Names and tags are passed on without terminal escaping. The ordered JSON type keeps the
        // keys in the order written here.
        list.push_back({{"number", design.number},
                        {"name", design.name},
                        {"tags", design.tags},
                        {"core", design.core},
                        {"secondaryPower", design.secondaryPower},
                        {"status", design.status},
                        {"created", design.created},
                        {"modified", design.modified}});
    }
    writeJsonText(out, list);
}

void writeDesignTable(std::ostream& out, const StoredDesign& design, bool escape) {
    const auto row = [&out](const std::string& field, const std::string& value) {
        // Values start at column 22: a field of 6 bytes gets 16 spaces. A field of 22 bytes or
        // more gets a single space and pushes its own value right.
        out << field << std::string(field.size() < 22 ? 22 - field.size() : 1, ' ') << value
            << "\n";
    };
    row(cliText("cislo"), std::to_string(design.number));
    row(cliText("jmeno"), shownText(design.name, escape));
    row(cliText("stitky"), joinedTags(design.tags, escape));
    row(cliText("poznamky"), shownText(design.notes, escape));
    row(cliText("vytvoren"), design.created);
    row(cliText("zmenen"), design.modified);
    row(cliText("verze programu"), design.programVersion);
    std::vector<std::pair<std::string, std::string>> fields;
    leaves(askedToJson(design.asked), "asked", fields);
    const Json record = Json::parse(design.record, nullptr, false);
    // An unreadable record costs only its own rows; what was asked is still shown.
    if (!record.is_discarded()) {
        for (const char* key : {"secondaryPower", "inputPower", "efficiencyPercent",
                                "temperatureRise", "totalLoss", "noLoadCurrent"}) {
            // The record is const, and indexing a const JSON object by a missing key is undefined,
            // so contains has to be asked first.
            if (record.contains(key)) leaves(record[key], key, fields);
        }
        if (record.contains("outcome")) leaves(record["outcome"], "outcome", fields);
    }
    for (const auto& [field, value] : fields) row(field, shownText(value, escape));
}

void writeDesignDiff(std::ostream& out, const StoredDesign& a, const StoredDesign& b, bool all,
                     bool escape) {
    std::vector<std::pair<std::string, std::string>> left;
    std::vector<std::pair<std::string, std::string>> right;
    leaves(comparedJson(a), "", left);
    leaves(comparedJson(b), "", right);
    // Serves as lookup and as a tally: matched fields are erased, so after the first loop it holds
    // just the fields that only B has.
    std::map<std::string, std::string> rightByField(right.begin(), right.end());
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows;
    for (const auto& [field, value] : left) {
        const auto found = rightByField.find(field);
        // Copied, because the erase on the next line destroys the map's entry.
        const std::string other = found == rightByField.end() ? "-" : found->second;
        if (found != rightByField.end()) rightByField.erase(found);
        if (all || value != other) rows.push_back({field, {value, other}});
    }
    // Walks the list and not the map, to keep B's own field order where the map would sort by
    // name. These rows appear even without `all`, since one side is absent.
    for (const auto& [field, value] : right) {
        if (rightByField.contains(field)) rows.push_back({field, {"-", value}});
    }
    std::size_t fieldWidth = 5;
    std::size_t valueWidth = 1;
    for (const auto& [field, values] : rows) {
        fieldWidth = std::max(fieldWidth, field.size());
        // A's values widen the column up to 40 bytes only, so one long note does not push B's
        // column away on every line. B's column is last and needs no width.
        valueWidth =
            std::max(valueWidth, std::min<std::size_t>(shownText(values.first, escape).size(), 40));
    }
    const auto line = [&](const std::string& field, const std::string& x, const std::string& y) {
        // A row's field is never longer than fieldWidth, so at least two spaces follow: with a
        // width of 12, a field of 9 bytes gets 5. A value of 50 bytes exceeds the capped column
        // and gets two spaces.
        out << field << std::string(fieldWidth + 2 - field.size(), ' ') << x
            << std::string(x.size() < valueWidth + 2 ? valueWidth + 2 - x.size() : 2, ' ') << y
            << "\n";
    };
    line(cliText("pole"), shownText(a.name, escape), shownText(b.name, escape));
    for (const auto& [field, values] : rows)
        line(field, shownText(values.first, escape), shownText(values.second, escape));
}

}  // namespace trafo
