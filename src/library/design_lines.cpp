// Stored designs to and from JSON.
#include "library/design_lines.h"

#include <array>
#include <cmath>

#include "console/free_text.h"

namespace trafo {

namespace {

using Json = nlohmann::ordered_json;

// Writes a StoredDesign as one line of JSON and reads it back, with the asked part handled by its
// own pair of functions that must agree on keys and types. The readers fetch required values
// through member and the typed helpers, so a missing key or a wrong type ends in a LibraryError
// naming the key, and no partly read design is returned. recordColumns works the other way: it
// takes what it can from a record's text and leaves the rest at its defaults.
const Json& member(const Json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) {
        throw LibraryError(filledIn(cliText("chybi clen \"%s\""), {name}));
    }
    return object.at(name);
}

double numberOf(const Json& object, const char* name) {
    const Json& value = member(object, name);
    // Checked before get, which would otherwise throw the JSON library's own exception type
    // instead of a LibraryError. Whole numbers pass too, so 230 and 230.0 read the same.
    if (!value.is_number()) throw LibraryError(filledIn(cliText("\"%s\" neni cislo"), {name}));
    return value.get<double>();
}

std::string textOf(const Json& object, const char* name) {
    const Json& value = member(object, name);
    if (!value.is_string()) throw LibraryError(filledIn(cliText("\"%s\" neni text"), {name}));
    return value.get<std::string>();
}

}  // namespace

namespace {

// The materials' members by their JSON keys.
template <typename Materials>
auto materialFields(Materials& m) {
    // Pairs each key with a pointer into m, so writer and reader share one list of keys. A const m
    // gives pointers to const for writing out, a mutable one lets the reader assign through them.
    // The pointers are good only while m lives.
    return std::array{
        std::pair{"catalogue", &m.catalogue}, std::pair{"catalogueFile", &m.catalogueFile},
        std::pair{"bobbin", &m.bobbin},       std::pair{"wires", &m.wires},
        std::pair{"wiresFile", &m.wiresFile}, std::pair{"steel", &m.steel}};
}

}  // namespace

Json askedToJson(const AskedDesign& asked) {
    Json secondaries = Json::array();
    for (const SecondaryRequirement& secondary : asked.secondaries)
        secondaries.push_back({{"voltage", secondary.voltage}, {"current", secondary.current}});
    Json json = {
        {"primaryVoltage", asked.primaryVoltage},
        {"secondaries", secondaries},
        {"core", asked.core},
        {"fluxDensity", asked.fluxDensity},
        {"currentDensity", asked.currentDensity},
        {"interlayers", asked.interlayers},
        {"mainsFrequency", asked.mainsFrequency},
        {"lossNumber", asked.lossNumber},
        {"catalogue", {{"name", asked.catalogueName}, {"version", asked.catalogueVersion}}}};
    // Only for a design on other materials: the stored ones' lines stay as they were.
    if (!asked.materials.empty()) {
        // Only the members that hold text are written; the reader leaves an absent key as an empty
        // string, so both forms come back equal.
        Json materials = Json::object();
        for (const auto& [key, value] : materialFields(asked.materials))
            if (!value->empty()) materials[key] = *value;
        json["materials"] = materials;
    }
    // Likewise only for a design asked with options beyond the dialogue's.
    if (!asked.typedOptions.empty()) {
        // An array of [name, text] pairs, not an object: it keeps the typed order and lets a name
        // occur twice, where object keys would merge. A flag named "x" becomes ["x", ""].
        Json options = Json::array();
        for (const TypedOption& option : asked.typedOptions)
            options.push_back(Json::array({option.name, option.text}));
        json["options"] = options;
    }
    return json;
}

// Required members are read first, in a fixed order, so a line with several faults reports the
// first one met. "materials" and "options" may be missing, matching what askedToJson leaves out.
AskedDesign askedFromJson(const Json& json) {
    AskedDesign asked;
    asked.primaryVoltage = numberOf(json, "primaryVoltage");
    const Json& secondaries = member(json, "secondaries");
    if (!secondaries.is_array())
        throw LibraryError(filledIn(cliText("\"%s\" neni pole"), {"secondaries"}));
    for (const Json& secondary : secondaries)
        asked.secondaries.push_back(
            {numberOf(secondary, "voltage"), numberOf(secondary, "current")});
    const Json& core = member(json, "core");
    // True only for a number written as an integer: 5 passes, 5.0 is refused.
    if (!core.is_number_integer())
        throw LibraryError(filledIn(cliText("\"%s\" neni cele cislo"), {"core"}));
    asked.core = core.get<int>();
    asked.fluxDensity = numberOf(json, "fluxDensity");
    asked.currentDensity = numberOf(json, "currentDensity");
    const Json& interlayers = member(json, "interlayers");
    if (!interlayers.is_boolean())
        throw LibraryError(filledIn(cliText("\"%s\" neni true ani false"), {"interlayers"}));
    asked.interlayers = interlayers.get<bool>();
    asked.mainsFrequency = numberOf(json, "mainsFrequency");
    asked.lossNumber = numberOf(json, "lossNumber");
    const Json& catalogue = member(json, "catalogue");
    asked.catalogueName = textOf(catalogue, "name");
    asked.catalogueVersion = textOf(catalogue, "version");
    if (json.contains("materials")) {
        const Json& materials = json.at("materials");
        if (!materials.is_object()) throw LibraryError("\"materials\" is not an object");
        // Writes through the pointers straight into asked.materials. Keys outside the shared list
        // are ignored, but a listed key that is not text is an error.
        for (const auto& [key, value] : materialFields(asked.materials))
            if (materials.contains(key)) *value = textOf(materials, key);
    }
    if (json.contains("options")) {
        const Json& options = json.at("options");
        if (!options.is_array())
            throw LibraryError(filledIn(cliText("\"%s\" neni pole"), {"options"}));
        for (const Json& option : options) {
            // The size test must stand before the indexing: reading past the end of a const JSON
            // array is undefined. A flag still needs its empty second text, so ["x"] alone is
            // refused.
            if (!option.is_array() || option.size() != 2 || !option[0].is_string() ||
                !option[1].is_string()) {
                throw LibraryError(filledIn(cliText("\"%s\" neni pole"), {"options"}));
            }
            asked.typedOptions.push_back(
                {option[0].get<std::string>(), option[1].get<std::string>()});
        }
    }
    return asked;
}

std::string designToJsonLine(const StoredDesign& design) {
    // The record goes in as a string, not as nested JSON, so its text comes back exactly as it was
    // kept.
    const Json line = {{"number", design.number},
                       {"name", design.name},
                       {"notes", design.notes},
                       {"tags", design.tags},
                       {"asked", askedToJson(design.asked)},
                       {"record", design.record},
                       {"programVersion", design.programVersion},
                       {"created", design.created},
                       {"modified", design.modified}};
    // Without an indent argument dump puts everything on one line, and line breaks inside notes or
    // the record are escaped, so one design never spreads over several lines.
    return line.dump();
}

StoredDesign designFromJsonLine(const std::string& line) {
    // The false turns parse exceptions off; broken text gives a discarded value instead, which the
    // next line turns into a LibraryError.
    const Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw LibraryError(cliText("neni objekt JSON"));
    StoredDesign design;
    const Json& number = member(json, "number");
    if (!number.is_number_integer())
        throw LibraryError(filledIn(cliText("\"%s\" neni cele cislo"), {"number"}));
    design.number = number.get<std::int64_t>();
    design.name = textOf(json, "name");
    design.notes = textOf(json, "notes");
    const Json& tags = member(json, "tags");
    if (!tags.is_array()) throw LibraryError(filledIn(cliText("\"%s\" neni pole"), {"tags"}));
    // Tags keep their order and any repeats; one that is not text refuses the whole design.
    for (const Json& tag : tags) {
        if (!tag.is_string()) throw LibraryError(cliText("stitek neni text"));
        design.tags.push_back(tag.get<std::string>());
    }
    // An error from inside names only the innermost key, such as "voltage", not the path to it.
    design.asked = askedFromJson(member(json, "asked"));
    design.record = textOf(json, "record");
    design.programVersion = textOf(json, "programVersion");
    design.created = textOf(json, "created");
    design.modified = textOf(json, "modified");
    return design;
}

RecordColumns recordColumns(const std::string& record) {
    RecordColumns columns;
    const Json json = Json::parse(record, nullptr, false);
    // A record that cannot be parsed is no error here: the caller gets the columns as
    // RecordColumns starts them.
    if (json.is_discarded() || !json.is_object()) return columns;
    // Each key is tested before it is indexed, because [] on a const JSON object requires the key
    // to exist.
    if (json.contains("outcome") && json["outcome"].is_object() &&
        json["outcome"].contains("status") && json["outcome"]["status"].is_string()) {
        columns.status = json["outcome"]["status"].get<std::string>();
    }
    // Independent of the status above, so either column can be filled without the other. A null,
    // which is how the JSON library writes a NaN, is not a number and leaves the default.
    if (json.contains("secondaryPower") && json["secondaryPower"].is_number()) {
        const double power = json["secondaryPower"].get<double>();
        if (std::isfinite(power)) columns.secondaryPower = power;
    }
    return columns;
}

}  // namespace trafo
