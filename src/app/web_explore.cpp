// The explorer page's endpoints: each field of the form becomes the text of the option whose
// row names it, so the page and `trafo explore` refuse and answer alike.
#include "app/web_explore.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/explore_option_table.h"
#include "app/explore_run.h"

namespace trafo {

namespace {

// A field as an option text: a string as it is, a number as JSON writes it.
std::string fieldText(const nlohmann::json& value, const std::string& option) {
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_number()) {
        text = value.dump();
    } else {
        throw std::invalid_argument(option + ": not a string or a number");
    }
    if (text.empty()) throw std::invalid_argument(option + ": empty");
    return text;
}

// A list field: one text each time the option would be given, at least one.
std::vector<std::string> listTexts(const nlohmann::json* value, const OptionRow& row) {
    const std::string option = row.spec.name;
    const std::string item = std::string("\"") + row.spec.valueType + "\"";
    if (value == nullptr || !value->is_array() || value->empty()) {
        throw std::invalid_argument(option + ": required, a list of " + item);
    }
    std::vector<std::string> texts;
    for (const nlohmann::json& text : *value) {
        if (!text.is_string()) throw std::invalid_argument(option + ": not " + item);
        texts.push_back(text.get<std::string>());
    }
    return texts;
}

// Each field the explorer's table names becomes its option's text; absent or null leaves the
// option's default.
ExploreTexts textsOf(const std::string& bodyText) {
    const nlohmann::json body = nlohmann::json::parse(bodyText, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        throw std::invalid_argument("the request is not a JSON object");
    }
    ExploreTexts texts;
    for (const OptionRow& row : exploreOptionTable(texts)) {
        if (row.field.empty()) continue;
        const auto it = body.find(row.field);
        const nlohmann::json* value = it == body.end() || it->is_null() ? nullptr : &*it;
        if (row.kind == OptionKind::Repeated) {
            if (value != nullptr || row.required) row.takeAll(listTexts(value, row));
        } else if (value != nullptr) {
            row.take(fieldText(*value, row.spec.name));
        } else if (row.required) {
            throw std::invalid_argument(std::string(row.spec.name) + ": required");
        }
    }
    // Two worker threads share the machine with the sessions.
    texts.threads = "2";
    return texts;
}

// The fields the page may send: {"fields": [{"name": "primary", "list": false}, ...]}.
EndpointAnswer fieldList() {
    ExploreTexts texts;
    nlohmann::json fields = nlohmann::json::array();
    for (const OptionRow& row : exploreOptionTable(texts)) {
        if (row.field.empty()) continue;
        fields.push_back({{"name", row.field}, {"list", row.kind == OptionKind::Repeated}});
    }
    EndpointAnswer result;
    result.body = nlohmann::json{{"fields", fields}}.dump();
    return result;
}

EndpointAnswer answer(const std::string& body, ExploreFormat format) {
    EndpointAnswer result;
    try {
        result.body = runExplore(textsOf(body), format);
    } catch (const std::invalid_argument& error) {
        result.status = 400;
        result.body = nlohmann::json{{"error", error.what()}}.dump();
        return result;
    }
    if (format == ExploreFormat::Csv) {
        result.contentType = "text/csv; charset=utf-8";
        result.fileName = "trafo-explore.csv";
    }
    return result;
}

}  // namespace

std::map<std::string, JsonEndpoint> exploreEndpoints() {
    return {
        {"/api/explore", [](const std::string& body) { return answer(body, ExploreFormat::Json); }},
        {"/api/explore.csv",
         [](const std::string& body) { return answer(body, ExploreFormat::Csv); }},
        {"/api/explore/fields", [](const std::string&) { return fieldList(); }},
    };
}

}  // namespace trafo
