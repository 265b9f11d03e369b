// The explorer page's endpoints: each field of the form becomes the text of the option whose
// row names it, so the page and `trafo explore` refuse and answer alike.
#include "app/web_explore.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/documents_module_loader.h"
#include "app/explore_option_table.h"
#include "app/explore_run.h"
#include "app/explored_sheet.h"
#include "cli/command_line_text.h"
#include "explore_output/explore_report.h"

namespace trafo {

namespace {

// What one request may ask of the server: the sweep's kept designs take about 200 bytes a
// candidate, a design in the answer about 1.5 KB.
constexpr std::int64_t kWebMaxCandidates = 1'000'000;
constexpr int kWebMaxDesigns = 1000;

// The fields that name one of the server's own catalogues or wire tables: a file on the
// server is no business of the page's.
constexpr std::array<const char*, 2> kNameOnlyFields{"catalogue", "wires"};

// A field as an option text: a string as it is, a number as JSON writes it, a flag true or
// false.
std::string fieldText(const nlohmann::json& value, const std::string& option) {
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_number()) {
        text = value.dump();
    } else if (value.is_boolean()) {
        text = value.get<bool>() ? "true" : "false";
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
        throw std::invalid_argument(cliText("pozadavek neni objekt JSON"));
    }
    ExploreTexts texts;
    for (const OptionRow& row : exploreOptionTable(texts)) {
        if (row.field.empty()) continue;
        const auto it = body.find(row.field);
        const nlohmann::json* value = it == body.end() || it->is_null() ? nullptr : &*it;
        if (row.kind == OptionKind::Repeated) {
            // An empty list of an optional row (the page's empty box) leaves it out.
            const bool empty = value != nullptr && value->is_array() && value->empty();
            if (empty && !row.required) continue;
            if (value != nullptr || row.required) row.takeAll(listTexts(value, row));
        } else if (value != nullptr) {
            const std::string text = fieldText(*value, row.spec.name);
            const bool nameOnly = std::find(kNameOnlyFields.begin(), kNameOnlyFields.end(),
                                            row.field) != kNameOnlyFields.end();
            if (nameOnly && text.find_first_of("/.\\") != std::string::npos) {
                throw std::invalid_argument(std::string(row.spec.name) + ": " +
                                            cliText("server vezme jen jmeno, ne soubor"));
            }
            row.take(text);
        } else if (row.required) {
            throw std::invalid_argument(std::string(row.spec.name) + ": required");
        }
    }
    // Each request sweeps on its own worker thread (of two), not on the sweep threads the
    // process shares: requests do not wait for each other, and one that is abandoned stops
    // after the core and flux density at hand.
    texts.threads = "1";
    return texts;
}

// The fields the page may send, each with the option whose name the server's messages begin
// with: {"fields": [{"name": "primary", "list": false, "option": "--primary"}, ...]}; a flag
// is true or false.
EndpointAnswer fieldList() {
    ExploreTexts texts;
    nlohmann::json fields = nlohmann::json::array();
    for (const OptionRow& row : exploreOptionTable(texts)) {
        if (row.field.empty()) continue;
        fields.push_back({{"name", row.field},
                          {"list", row.kind == OptionKind::Repeated},
                          {"option", row.spec.name}});
    }
    EndpointAnswer result;
    result.body = nlohmann::json{{"fields", fields}}.dump();
    return result;
}

// A request larger than the server takes: its own answer, 422 with the limit.
struct OverLimit {
    std::string error;
    std::int64_t limit;
};

// The client has gone or the server is stopping: the sweep ends where it is.
struct Abandoned {};

EndpointAnswer errorAnswer(int status, nlohmann::json body) {
    EndpointAnswer result;
    result.status = status;
    result.body = body.dump();
    return result;
}

OverLimit tooManyDesigns() {
    return {"--top: " + filledIn(cliText("server vrati nejvys %s navrhu; zadejte mensi --top"),
                                 {std::to_string(kWebMaxDesigns)}),
            kWebMaxDesigns};
}

std::string sweptDocument(const std::string& body, ExploreFormat format,
                          const std::atomic<bool>& abandoned) {
    ExploreSweep result;
    const ExploreTexts texts = textsOf(body);
    result.options = toOptions(texts);
    result.dc = dcRequirementOf(texts);
    addDcWindings(result);
    result.options.format = format;
    if (result.options.top > kWebMaxDesigns) {
        throw tooManyDesigns();
    }
    fillInDefaultCores(result.options.space);
    if (candidateCount(result.options.space) > kWebMaxCandidates) {
        throw OverLimit{"--cores, --flux-density, --current-density: " +
                            filledIn(cliText("prostor ma vic nez %s kandidatu, vic nez server "
                                             "prijme; zuzte rozsah nebo zvetste krok"),
                                     {std::to_string(kWebMaxCandidates)}),
                        kWebMaxCandidates};
    }
    sweepAndRank(result, [&abandoned](std::int64_t, std::int64_t) {
        if (abandoned.load()) throw Abandoned{};
    });
    const ExploreRun run = result.run();
    if (shownCount(run) > static_cast<std::size_t>(kWebMaxDesigns)) {
        throw tooManyDesigns();
    }
    std::ostringstream out;
    if (format == ExploreFormat::Csv) {
        writeExploreCsv(out, run);
    } else {
        writeExploreJson(out, run);
    }
    return std::move(out).str();
}

EndpointAnswer answerOf(const std::string& body, ExploreFormat format,
                        const std::atomic<bool>& abandoned) {
    EndpointAnswer result;
    try {
        result.body = sweptDocument(body, format, abandoned);
    } catch (const std::invalid_argument& error) {
        return errorAnswer(400, {{"error", error.what()}});
    } catch (const OverLimit& over) {
        return errorAnswer(422, {{"error", over.error}, {"limit", over.limit}});
    } catch (const Abandoned&) {
        return errorAnswer(503, {{"error", cliText("server se zastavuje")}});
    } catch (const std::bad_alloc&) {
        // Fixed: a lookup in the catalogue may itself want memory.
        return errorAnswer(503, {{"error", "out of memory"}});
    }
    if (format == ExploreFormat::Csv) {
        result.contentType = "text/csv; charset=utf-8";
        result.fileName = "trafo-explore.csv";
    }
    return result;
}

// The design the page chose: {"design": {"core": 19, "fluxDensity": 1.25, "currentDensity": 5,
// "interlayers": true}} beside the fields of its sweep.
DesignAnswers chosenDesign(const std::string& bodyText, const CoreCatalogue& cores) {
    const nlohmann::json body = nlohmann::json::parse(bodyText, nullptr, false);
    const auto design = body.find("design");
    const std::string refusal =
        std::string("design: ") + cliText("cislo jadra, indukce, proudova hustota a proklad");
    if (design == body.end() || !design->is_object()) throw std::invalid_argument(refusal);
    const auto number = [&](const char* key) {
        const auto it = design->find(key);
        if (it == design->end() || !it->is_number()) throw std::invalid_argument(refusal);
        return it->get<double>();
    };
    const auto interlayers = design->find("interlayers");
    if (interlayers == design->end() || !interlayers->is_boolean()) {
        throw std::invalid_argument(refusal);
    }
    // A core of the catalogue by its whole number, checked before it is one.
    const double core = number("core");
    if (!(core >= 1 && core <= cores.size()) || core != std::floor(core)) {
        throw std::invalid_argument(refusal);
    }
    DesignAnswers answers{static_cast<int>(core), number("fluxDensity"), number("currentDensity"),
                          interlayers->get<bool>()};
    if (!(answers.fluxDensity > 0) || !(answers.currentDensity > 0) ||
        !std::isfinite(answers.fluxDensity) || !std::isfinite(answers.currentDensity)) {
        throw std::invalid_argument(refusal);
    }
    return answers;
}

// The chosen design's winding sheet, made by the pass the sweep runs on the same fields.
EndpointAnswer sheetOf(const std::string& body) {
    EndpointAnswer result;
    try {
        const ExploreOptions options = toOptions(textsOf(body));
        const DesignAnswers answers = chosenDesign(body, *options.space.requirement.cores);
        DesignRecord record;
        initialiseRecord(record, options.space.mains);
        if (runDesignPass(record, options.space.requirement, answers).status !=
            PassStatus::Accepted) {
            return errorAnswer(
                400, {{"error", std::string("design: ") + cliText("dialog tento navrh neprijme")}});
        }
        const std::lock_guard<std::mutex> lock(documentDrawing());
        result.body =
            documentsModule().windingSheetPdf(record, exploredSheetOptions(options, record));
    } catch (const std::invalid_argument& error) {
        return errorAnswer(400, {{"error", error.what()}});
    } catch (const std::bad_alloc&) {
        return errorAnswer(503, {{"error", "out of memory"}});
    } catch (const std::runtime_error& error) {
        return errorAnswer(503, {{"error", error.what()}});
    }
    result.contentType = "application/pdf";
    return result;
}

EndpointAnswer answer(const std::string& body, ExploreFormat format,
                      const std::atomic<bool>& abandoned) {
    EndpointAnswer result = answerOf(body, format, abandoned);
    // The sweep's kept designs go back to the system, not only to the heap.
    malloc_trim(0);
    return result;
}

}  // namespace

ExploreTexts exploreTextsOfRequest(const std::string& body) {
    return textsOf(body);
}

DesignAnswers designChosenInRequest(const std::string& body, const CoreCatalogue& cores) {
    return chosenDesign(body, cores);
}

std::mutex& documentDrawing() {
    static std::mutex drawing;
    return drawing;
}

std::map<std::string, JsonEndpoint> exploreEndpoints() {
    return {
        {"/api/explore",
         [](const std::string& body, const std::atomic<bool>& abandoned) {
             return answer(body, ExploreFormat::Json, abandoned);
         }},
        {"/api/explore.csv",
         [](const std::string& body, const std::atomic<bool>& abandoned) {
             return answer(body, ExploreFormat::Csv, abandoned);
         }},
        {"/api/explore/sheet",
         [](const std::string& body, const std::atomic<bool>&) { return sheetOf(body); }},
        {"/api/explore/fields",
         [](const std::string&, const std::atomic<bool>&) { return fieldList(); }},
    };
}

}  // namespace trafo
