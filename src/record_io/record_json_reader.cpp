// Reads the fields recordToJson and billToJson write, in the same names, into a record that
// starts from DesignRecord{}.
#include "record_io/record_json_reader.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace trafo {

namespace {

// The document itself has an empty path, so its members get bare names without a leading dot:
// "core", then "core.name" one level down.
std::string memberPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

// Counts from 0 like the record's slots, so "windings[2]" is the third entry.
std::string elementPath(const std::string& array, std::size_t index) {
    return array + "[" + std::to_string(index) + "]";
}

// Because this does not return, code after a kind check can use the value as the kind it asked
// for.
[[noreturn]] void wrongKind(const std::string& path, const char* wanted, const JsonValue& value) {
    throw RecordJsonError(
        path, std::string("expected ") + wanted + ", found " + describeKind(value.kind));
}

// Null is accepted as NaN because writeNumber writes a number that is not finite as null.
// Everything else must be a JSON number; a string such as "12" is refused, not converted.
double numberAt(const std::string& path, const JsonValue& value) {
    if (value.kind == JsonValue::Kind::Null) return std::numeric_limits<double>::quiet_NaN();
    if (value.kind != JsonValue::Kind::Number) wrongKind(path, "a number", value);
    double number = 0;
    const char* first = value.text.data();
    const char* last = first + value.text.size();
    // from_chars ignores the locale and rounds to the nearest double, so text written by to_chars
    // gives back the same value.
    const auto [end, error] = std::from_chars(first, last, number);
    // Tested first so that a well-formed number such as 1e999 gets a message about its size rather
    // than about being unreadable.
    if (error == std::errc::result_out_of_range) {
        throw RecordJsonError(path, value.text + " is out of the range of a double");
    }
    // from_chars succeeds on a readable beginning, so the end has to be compared too: 12x would
    // otherwise pass as 12.
    if (error != std::errc{} || end != last) {
        throw RecordJsonError(path, "cannot read " + value.text + " as a number");
    }
    return number;
}

// The members of one object, each taken at most once by its name; finish() refuses whatever
// was neither taken nor in the list of members passed over.
class ObjectFields {
  public:
    // Checks the kind and looks for duplicate names before any field is read. The object keeps a
    // reference to `value` and views of the passed-over names, so both must outlive it.
    ObjectFields(const JsonValue& value, std::string path,
                 std::initializer_list<std::string_view> passedOver = {})
        : value_(value), path_(std::move(path)), passedOver_(passedOver) {
        // The document has no path to name, so its error leaves the field empty and names the
        // document in the message.
        if (value.kind != JsonValue::Kind::Object && path_.empty()) {
            throw RecordJsonError({}, std::string("expected an object for the document, found ") +
                                          describeKind(value.kind));
        }
        if (value.kind != JsonValue::Kind::Object) wrongKind(path_, "an object", value);
        taken_.assign(value.members.size(), false);
        // Sorting puts equal names side by side for adjacent_find. The views are sorted, not the
        // members, since taken_ matches the members by index. Without this check find() would
        // quietly use the first of two equal names, and a repeated passed-over name would go
        // unnoticed.
        std::vector<std::string_view> names;
        for (const JsonMember& member : value.members) names.push_back(member.name);
        std::sort(names.begin(), names.end());
        const auto twice = std::adjacent_find(names.begin(), names.end());
        if (twice != names.end()) throw RecordJsonError(memberPath(path_, *twice), "appears twice");
    }

    std::string path(std::string_view name) const { return memberPath(path_, name); }

    // Null means absent, which lets callers treat a field as optional. A hit is marked as taken
    // even if the caller only tests for presence; asking for the same name again is harmless.
    const JsonValue* find(std::string_view name) {
        for (std::size_t i = 0; i < value_.members.size(); ++i) {
            if (value_.members[i].name == name) {
                taken_[i] = true;
                return &value_.members[i].value;
            }
        }
        return nullptr;
    }

    // For required fields: absence is an error here, whereas a field present with null is handed
    // on for the caller to judge.
    const JsonValue& member(std::string_view name) {
        const JsonValue* value = find(name);
        if (value == nullptr) throw RecordJsonError(path(name), "missing");
        return *value;
    }

    // A null field gives NaN, but a missing one throws.
    double number(std::string_view name) { return numberAt(path(name), member(name)); }

    std::string text(std::string_view name) {
        const JsonValue& value = member(name);
        if (value.kind != JsonValue::Kind::String) wrongKind(path(name), "a string", value);
        return value.text;
    }

    // The reference points into the parsed tree, so it is good only as long as that tree.
    const std::vector<JsonValue>& array(std::string_view name) {
        const JsonValue& value = member(name);
        if (value.kind != JsonValue::Kind::Array) wrongKind(path(name), "an array", value);
        return value.elements;
    }

    // Call this after the last field has been read, because a known field not yet taken would be
    // refused as well. It looks at this object's own members and not inside them, so each nested
    // object needs its own finish().
    void finish() const {
        for (std::size_t i = 0; i < value_.members.size(); ++i) {
            if (taken_[i]) continue;
            bool passed = false;
            for (const std::string_view name : passedOver_)
                passed |= value_.members[i].name == name;
            if (!passed) {
                throw RecordJsonError(memberPath(path_, value_.members[i].name),
                                      "not a field of the record");
            }
        }
    }

  private:
    const JsonValue& value_;
    std::string path_;
    std::vector<std::string_view> passedOver_;
    // One flag per member, at the same index as in value_.members.
    std::vector<bool> taken_;
};

// Takes the parent's fields, not the core's value, so that member("core") marks "core" as taken
// and the parent's finish() accepts it.
CoreType readCore(ObjectFields& record) {
    ObjectFields fields(record.member("core"), record.path("core"));
    CoreType core;
    core.ironArea = fields.number("ironArea");
    core.column2 = fields.number("column2");
    core.magneticPathLength = fields.number("magneticPathLength");
    core.meanTurnLength = fields.number("meanTurnLength");
    core.ironMass = fields.number("ironMass");
    core.efficiency = fields.number("efficiency");
    core.windowHeight = fields.number("windowHeight");
    core.windowWidth = fields.number("windowWidth");
    core.name = fields.text("name");
    core.coolingSurface = fields.number("coolingSurface");
    // find() only tests for presence; text() then looks the name up again and checks that it is a
    // string. A null here is therefore an error, not the same as leaving the key out.
    if (fields.find("catalogue") != nullptr) core.catalogue = fields.text("catalogue");
    if (fields.find("bobbin") != nullptr) {
        ObjectFields bobbinFields(fields.member("bobbin"), fields.path("bobbin"));
        Bobbin bobbin;
        bobbin.name = bobbinFields.text("name");
        bobbin.wall = bobbinFields.number("wall");
        bobbin.flange = bobbinFields.number("flange");
        bobbin.windingWidth = bobbinFields.number("windingWidth");
        bobbin.windingHeight = bobbinFields.number("windingHeight");
        // The core's finish() sees "bobbin" as one taken member, so unknown names inside it are
        // caught here.
        bobbinFields.finish();
        core.bobbin = bobbin;
    }
    fields.finish();
    return core;
}

// Fields are looked up by name, so their order in the document does not matter. `path` serves the
// error messages, as in "windings[2].turns".
Winding readWinding(const JsonValue& value, const std::string& path) {
    ObjectFields fields(value, path);
    Winding winding;
    winding.voltage = fields.number("voltage");
    winding.current = fields.number("current");
    winding.turns = fields.number("turns");
    winding.wireDiameter = fields.number("wireDiameter");
    winding.insulatedDiameter = fields.number("insulatedDiameter");
    winding.resistancePerMetre = fields.number("resistancePerMetre");
    winding.layers = fields.number("layers");
    winding.interlayerCount = fields.number("interlayerCount");
    winding.interlayerThickness = fields.number("interlayerThickness");
    winding.dcResistance = fields.number("dcResistance");
    winding.operatingResistance = fields.number("operatingResistance");
    winding.voltageDrop = fields.number("voltageDrop");
    winding.noLoadVoltage = fields.number("noLoadVoltage");
    fields.finish();
    return winding;
}

// Shortest form, so a message shows a count as 2 and not as the 2.000000 of std::to_string.
std::string numberText(double number) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

// As many as recordToJson writes: index 0 to floor(secondaryCount), within the slots.
std::size_t writtenWindings(double secondaryCount) {
    std::size_t count = 0;
    // The same condition as the loop in recordToJson: 2 and 2.7 both give 3, NaN gives 0, and a
    // huge count stops at the slots.
    for (double k = 0; k <= secondaryCount && k < kWindingSlots; ++k) ++count;
    return count;
}

// record.secondaryCount must already have been read, since it decides how many entries are
// expected.
void readWindings(ObjectFields& fields, DesignRecord& record) {
    const std::vector<JsonValue>& windings = fields.array("windings");
    const std::size_t expected = writtenWindings(record.secondaryCount);
    // Too few entries are refused as well as too many. As `expected` is bounded by kWindingSlots,
    // the equality also keeps the loop below inside the record's slots.
    if (windings.size() != expected) {
        throw RecordJsonError(fields.path("windings"), std::to_string(windings.size()) +
                                                           " given, secondaryCount " +
                                                           numberText(record.secondaryCount) +
                                                           " asks for " + std::to_string(expected));
    }
    // Slots from `expected` on keep the values of DesignRecord{}.
    for (std::size_t k = 0; k < expected; ++k) {
        record.windings[k] = readWinding(windings[k], elementPath(fields.path("windings"), k));
    }
}

// The bill carries its own number of windings, taken from the array's length; it is not compared
// with the record's secondaryCount here.
BillOfMaterials readBill(const JsonValue& value, const std::string& path) {
    ObjectFields fields(value, path);
    BillOfMaterials bill;
    const std::vector<JsonValue>& windings = fields.array("windings");
    // Has to come before the loop, which writes bill.windings by index. There is no lower limit:
    // an empty array gives a windingCount of 0.
    if (windings.size() > static_cast<std::size_t>(kMaxWindings)) {
        throw RecordJsonError(fields.path("windings"),
                              std::to_string(windings.size()) + " given, at most " +
                                  std::to_string(kMaxWindings) + " windings");
    }
    bill.windingCount = static_cast<int>(windings.size());
    for (std::size_t k = 0; k < windings.size(); ++k) {
        ObjectFields winding(windings[k], elementPath(fields.path("windings"), k));
        bill.windings[k].lengthMetres = winding.number("lengthMetres");
        bill.windings[k].copperGrams = winding.number("copperGrams");
        // Done per entry, so an unknown name is reported with the index of its winding.
        winding.finish();
    }
    bill.wireMetres = fields.number("wireMetres");
    bill.copperGrams = fields.number("copperGrams");
    bill.ironKilograms = fields.number("ironKilograms");
    bill.totalKilograms = fields.number("totalKilograms");
    fields.finish();
    return bill;
}

}  // namespace

// Takes every field of the record, then the optional bill, and calls finish() last so that
// leftovers are refused. The first problem met throws, so a caller gets a complete document or
// none.
DesignDocument readDesignJson(const JsonValue& document) {
    // The empty path marks the top level. The three listed names may be present with any content
    // and are not read; the same names inside "core" or a winding are refused.
    ObjectFields fields(document, {}, {"outcome", "mainsTolerance", "explore"});
    DesignDocument read;
    DesignRecord& record = read.record;
    record.lossNumber = fields.number("lossNumber");
    record.mainsFrequency = fields.number("mainsFrequency");
    record.secondaryCount = fields.number("secondaryCount");
    record.secondaryPower = fields.number("secondaryPower");
    record.coreNumber = fields.number("coreNumber");
    record.core = readCore(fields);
    record.inputPower = fields.number("inputPower");
    record.coreLoss = fields.number("coreLoss");
    record.recommendedFluxDensity = fields.number("recommendedFluxDensity");
    record.fluxDensity = fields.number("fluxDensity");
    record.turnsPerVolt = fields.number("turnsPerVolt");
    record.lossRatio = fields.number("lossRatio");
    record.dropFactor = fields.number("dropFactor");
    record.recommendedCurrentDensity = fields.number("recommendedCurrentDensity");
    record.currentDensity = fields.number("currentDensity");
    record.requiredDiameter = fields.number("requiredDiameter");
    record.buildHeight = fields.number("buildHeight");
    record.usableHeight = fields.number("usableHeight");
    record.heightReserve = fields.number("heightReserve");
    record.copperLoss = fields.number("copperLoss");
    record.totalLoss = fields.number("totalLoss");
    record.efficiencyPercent = fields.number("efficiencyPercent");
    record.temperatureRise = fields.number("temperatureRise");
    record.fieldStrength = fields.number("fieldStrength");
    record.ironLossCurrent = fields.number("ironLossCurrent");
    record.magnetisingCurrent = fields.number("magnetisingCurrent");
    record.noLoadCurrent = fields.number("noLoadCurrent");
    // Must stay after the reading of secondaryCount, which the length of the array is checked
    // against.
    readWindings(fields, record);
    // A document without "bill" is accepted and leaves read.bill as DesignDocument sets it up.
    if (const JsonValue* bill = fields.find("bill")) read.bill = readBill(*bill, "bill");
    fields.finish();
    return read;
}

// The parsed tree is a temporary that lives until the call returns, long enough for the references
// ObjectFields holds into it.
DesignDocument readDesignJson(std::string_view text) {
    return readDesignJson(parseJsonDocument(text));
}

// The bill is still read and checked before being dropped, so a faulty one makes this throw too.
DesignRecord readRecordJson(std::string_view text) {
    return readDesignJson(text).record;
}

}  // namespace trafo
