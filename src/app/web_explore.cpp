// The explorer page's endpoints: each field of the form becomes the option text of the same
// name, so the page and `trafo explore` refuse and answer alike.
#include "app/web_explore.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/explore_run.h"

namespace trafo {

namespace {

// A field as an option text: a string as it is, a number as JSON writes it; absent or null
// leaves the option's default.
void readField(const nlohmann::json& body, const char* field, const char* option,
               std::string& text) {
    const auto it = body.find(field);
    if (it == body.end() || it->is_null()) return;
    if (it->is_string()) {
        text = it->get<std::string>();
    } else if (it->is_number()) {
        text = it->dump();
    } else {
        throw std::invalid_argument(std::string(option) + ": not a string or a number");
    }
    if (text.empty()) throw std::invalid_argument(std::string(option) + ": empty");
}

ExploreTexts textsOf(const std::string& bodyText) {
    const nlohmann::json body = nlohmann::json::parse(bodyText, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        throw std::invalid_argument("the request is not a JSON object");
    }
    ExploreTexts texts;
    readField(body, "primary", "--primary", texts.primary);
    if (texts.primary.empty()) throw std::invalid_argument("--primary: required");
    const auto secondaries = body.find("secondaries");
    if (secondaries == body.end() || !secondaries->is_array() || secondaries->empty()) {
        throw std::invalid_argument("--secondary: required, a list of \"U,I\"");
    }
    for (const nlohmann::json& secondary : *secondaries) {
        if (!secondary.is_string()) throw std::invalid_argument("--secondary: not \"U,I\"");
        texts.secondaries.push_back(secondary.get<std::string>());
    }
    readField(body, "cores", "--cores", texts.cores);
    readField(body, "fluxDensity", "--flux-density", texts.fluxDensity);
    readField(body, "currentDensity", "--current-density", texts.currentDensity);
    readField(body, "interlayers", "--interlayers", texts.interlayers);
    readField(body, "sort", "--sort", texts.sort);
    readField(body, "top", "--top", texts.top);
    readField(body, "frequency", "--frequency", texts.frequency);
    readField(body, "lossNumber", "--loss-number", texts.lossNumber);
    // Two worker threads share the machine with the sessions.
    texts.threads = "2";
    return texts;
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
    };
}

}  // namespace trafo
