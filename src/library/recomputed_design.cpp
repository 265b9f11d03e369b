// Recomputing a design and comparing two answers field by field.
#include "library/recomputed_design.h"

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "library/design_answer_json.h"
#include "record_io/json_text.h"
#include "record_io/record_json_reader.h"

namespace trafo {

// Runs one design pass and renders its answer as text, lists the paths where two answers differ,
// and recovers the asked values behind a stored answer. The recovery uses computeDesign as its
// test, so it depends on the pass and the JSON writer giving the same bytes again for the same
// input.
ComputedDesign computeDesign(const AskedDesign& asked) {
    ComputedDesign computed;
    initialiseRecord(computed.record, mainsOf(asked));
    computed.outcome = runDesignPass(computed.record, requirementOf(asked), answersOf(asked));
    computed.json = designAnswerText(computed.record, computed.outcome);
    return computed;
}

std::string designAnswerText(const DesignRecord& record, const PassOutcome& outcome) {
    std::ostringstream text;
    writeJsonText(text, designAnswerJson(record, outcome));
    return text.str();
}

namespace {

using Json = nlohmann::ordered_json;

// Text that does not parse becomes a JSON string, so a damaged answer is still compared, as one
// leaf with an empty path, instead of throwing.
Json parsedOrText(const std::string& text) {
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return Json(text);
    return value;
}

// Walks both values together and appends the path of each difference. Values of different kinds,
// such as an object against a number, are compared as leaves and give one path.
void compare(const Json& a, const Json& b, const std::string& path,
             std::vector<std::string>& fields) {
    if (a.is_object() && b.is_object()) {
        for (const auto& [key, value] : a.items()) {
            const std::string field = path.empty() ? key : path + "." + key;
            if (b.contains(key)) {
                compare(value, b.at(key), field, fields);
            } else {
                fields.push_back(field);
            }
        }
        for (const auto& [key, value] : b.items()) {
            if (!a.contains(key)) fields.push_back(path.empty() ? key : path + "." + key);
        }
        return;
    }
    if (a.is_array() && b.is_array()) {
        // With 3 and 5 elements, indexes 0 to 2 are compared and [3] and [4] are reported as
        // differing.
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i) {
            compare(a[i], b[i], path + "[" + std::to_string(i) + "]", fields);
        }
        for (std::size_t i = common; i < std::max(a.size(), b.size()); ++i) {
            fields.push_back(path + "[" + std::to_string(i) + "]");
        }
        return;
    }
    // Leaves by their text, so that -0 and 0 differ as the bits do.
    if (a.dump() != b.dump()) fields.push_back(path);
}

}  // namespace

std::vector<std::string> differingFields(const std::string& stored, const std::string& computed) {
    // Equal texts need no parsing. Texts that differ just in white space still give an empty list
    // below.
    if (stored == computed) return {};
    std::vector<std::string> fields;
    compare(parsedOrText(stored), parsedOrText(computed), "", fields);
    return fields;
}

AskedDesign askedOfDesignJson(const std::string& json) {
    AskedDesign asked = askedOfRecord(readDesignJson(json).record);
    if (computeDesign(asked).json == json) return asked;
    // The first reading did not reproduce the text, so the opposite interlayers choice is tried.
    AskedDesign other = asked;
    other.interlayers = !asked.interlayers;
    if (computeDesign(other).json == json) return other;
    // Neither choice reproduces the text; the values read from the record are returned without a
    // sign of that.
    return asked;
}

}  // namespace trafo
