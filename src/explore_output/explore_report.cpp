// The table, JSON and CSV of the explorer.
#include "explore_output/explore_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/material_choice.h"
#include "design/bill_of_materials.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/mains_tolerance.h"
#include "estimate/physical_estimate.h"
#include "explore/regulation.h"
#include "explore_output/explore_text.h"
#include "explore_output/shown_record.h"
#include "record_io/bill_json.h"
#include "record_io/json_text.h"
#include "record_io/layer_fit_json.h"
#include "record_io/physical_estimate_json.h"
#include "record_io/record_json.h"

namespace trafo {

namespace {

// Writes a finished run as JSON or CSV and sends each format to its writer. The ranking keeps only
// summary numbers per design, so both writers make the full record again for each shown row,
// through a design pass or remakeRecord, and take regulation, bill and layer figures from it.
// Simulated DC results are matched to the shown rows by position, so rows must be walked in
// ranking order. The run is only read. The refusal names below are matched by position to the
// sweep's refusal counts.
constexpr std::array<const char*, kRefusalCount> kRefusalKeys{
    "primaryTurnsZero", "currentDensityBelowRecommendation",
    "noWire",           "windowTooSmall",
    "calculationFault", "thermalRunaway",
    "primaryOverloaded"};
// The sweep's own catalogue, which names its cores.
const CoreCatalogue& sweptCores(const ExploreRun& run) {
    // The requirement's pointer must be set by the time output is written. Core numbers in the
    // ranking are looked up in this catalogue, which need not be the stored one.
    return *run.options.space.requirement.cores;
}

nlohmann::ordered_json mainsToJson(const MainsTolerance& tolerance, double secondaryCount) {
    nlohmann::ordered_json high = nlohmann::ordered_json::array();
    nlohmann::ordered_json low = nlohmann::ordered_json::array();
    // Secondaries sit in slots 1 and up, so slot 0 is skipped: with two secondaries each array
    // holds slots 1 and 2. The second test keeps the index below kMaxWindings whatever the count
    // says.
    for (int k = 1; k <= secondaryCount && k < kMaxWindings; ++k) {
        high.push_back(tolerance.highNoLoadVoltages[static_cast<std::size_t>(k)]);
        low.push_back(tolerance.lowLoadedVoltages[static_cast<std::size_t>(k)]);
    }
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, and
    // ordered_json keeps the members in the order written here.
    return {
        {"percent", tolerance.percent},
        {"highPrimaryVoltage", tolerance.highPrimaryVoltage},
        {"highFluxDensity", tolerance.highFluxDensity},
        {"highCoreLoss", tolerance.highCoreLoss},
        {"highTotalLoss", tolerance.highTotalLoss},
        {"highTemperatureRise", tolerance.highTemperatureRise},
        {"highNoLoadCurrent", tolerance.highNoLoadCurrent},
        {"highNoLoadVoltages", high},
        {"lowPrimaryVoltage", tolerance.lowPrimaryVoltage},
        {"lowLoadedVoltages", low},
    };
}

// Gathers what came closest when no design was kept. Each of the three members appears only if the
// run has something for it, so the result can be an empty object.
nlohmann::ordered_json nearestMissesToJson(const ExploreRun& run) {
    nlohmann::ordered_json misses = nlohmann::ordered_json::object();
    if (run.sweep.nearestWindowMiss) {
        // This miss comes from the sweep, where the candidate did not fit the window, so it has
        // answers and a missing percentage but no finished design.
        const DesignAnswers& answers = run.sweep.nearestWindowMiss->candidate.answers;
        misses["window"] = {{"core", answers.core},
                            {"fluxDensity", answers.fluxDensity},
                            {"currentDensity", answers.currentDensity},
                            {"interlayers", answers.interlayers},
                            {"missingPercent", run.sweep.nearestWindowMiss->missingPercent}};
    }
    if (run.ranking.coolestFilteredOut) {
        // This one was a finished design that the filters turned away, so it has a temperature
        // rise to report.
        const ExploredDesign& design = *run.ranking.coolestFilteredOut;
        misses["filtered"] = {{"core", design.core},
                              {"fluxDensity", design.fluxDensity},
                              {"currentDensity", design.currentDensity},
                              {"interlayers", design.interlayers},
                              {"temperatureRise", design.temperatureRise}};
    }
    if (!run.ranking.coreMisses.empty()) {
        nlohmann::ordered_json cores = nlohmann::ordered_json::array();
        for (const CoreMiss& miss : run.ranking.coreMisses) {
            nlohmann::ordered_json entry = {{"core", miss.core},
                                            {"name", coreName(sweptCores(run), miss.core)}};
            // A core without any design gets a null design and no "beyond" member, which tells it
            // apart from a core whose design was made but broke limits.
            if (!miss.design) {
                entry["design"] = nullptr;
            } else {
                entry["design"] = {{"fluxDensity", miss.design->fluxDensity},
                                   {"currentDensity", miss.design->currentDensity},
                                   {"interlayers", miss.design->interlayers}};
                nlohmann::ordered_json beyond = nlohmann::ordered_json::array();
                // Value and bound are written as they are. Whether the bound is a maximum or a
                // minimum follows from the limit's key, not from a sign.
                for (const LimitExcess& excess : miss.excesses) {
                    beyond.push_back({{"limit", limitKey(excess.limit)},
                                      {"value", excess.value},
                                      {"bound", excess.bound}});
                }
                entry["beyond"] = beyond;
            }
            cores.push_back(entry);
        }
        misses["cores"] = cores;
    }
    return misses;
}

// Both arms name the JSON type because a conditional expression needs one common type, and a
// double and a null have none.
nlohmann::ordered_json optionalJson(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// All limit keys are written in every run, with null for a limit that is not set, so a reader need
// not test for missing keys.
nlohmann::ordered_json limitsToJson(const ExploreOptions& options) {
    const DesignFilters& filters = options.filters;
    // The letter is made a string first, since the JSON library would store a plain char as a
    // number.
    return {{"insulationClass", std::string(1, classLetter(options.insulation))},
            {"ambient", options.ambient},
            {"insulationRise", optionalJson(filters.insulationRise)},
            {"maxTemperatureRise", optionalJson(filters.maxTemperatureRise)},
            {"maxHighMainsTemperatureRise", optionalJson(filters.maxHighMainsTemperatureRise)},
            {"maxRegulation", optionalJson(filters.maxRegulation)},
            {"minEfficiency", optionalJson(filters.minEfficiency)},
            {"minReserve", optionalJson(filters.minReserve)}};
}

// Each secondary's regulation, 1..N, of a finished record: the physical estimate's when the
// designs are judged by it.
std::vector<double> secondaryRegulations(const DesignRecord& record,
                                         const PhysicalEstimate* physical) {
    std::vector<double> regulations;
    // Slot k lands at index k - 1: two secondaries in windings[1] and windings[2] become
    // regulations[0] and regulations[1]. Readers of the result have to shift back by one.
    for (int k = 1; k <= secondariesOf(record); ++k) {
        const auto slot = static_cast<std::size_t>(k);
        regulations.push_back(physical ? physical->windings[slot].regulationPercent
                                       : regulationPercent(record.windings[slot]));
    }
    return regulations;
}

// Starting from array() makes an empty list come out as [], where a default JSON value would be
// null.
nlohmann::ordered_json regulationsToJson(const std::vector<double>& regulations) {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const double regulation : regulations) json.push_back(regulation);
    return json;
}

}  // namespace

// The number is the catalogue's row number. Only blanks at the end are cut, and the test for empty
// comes before back(), so a name of nothing but blanks ends as an empty string.
std::string coreName(const CoreCatalogue& cores, int number) {
    std::string name = cores.row(number).name;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Counts answer rows, not designs, since one row can stand for several candidates. With --top 10,
// 25 rows give 10 and 7 rows give 7. A top of zero or less is handled before the cast, so a
// negative number never becomes a huge unsigned one.
std::size_t shownCount(const ExploreRun& run) {
    const std::size_t kept = run.ranking.rows.size();
    if (run.options.top <= 0) return kept;
    return std::min(kept, static_cast<std::size_t>(run.options.top));
}

// Written as it goes, a design at a time: the whole answer as one tree would take hundreds of
// megabytes for every kept design. The bytes are those of writeJsonText on the whole.
void writeExploreJson(std::ostream& out, const ExploreRun& run) {
    nlohmann::ordered_json refused = nlohmann::ordered_json::object();
    const std::optional<EstimateSettings>& physical = run.options.space.physical;
    // Reasons from kDialogueRefusalCount on are written only with the physical estimate, so they
    // must stay at the end of the key array and of the sweep's counts.
    for (int r = 0; r < (physical ? kRefusalCount : kDialogueRefusalCount); ++r) {
        refused[kRefusalKeys[static_cast<std::size_t>(r)]] =
            run.sweep.refused[static_cast<std::size_t>(r)];
    }
    // Writes one top-level member without a comma. The caller puts the comma and line break before
    // each further member, which lets optional members drop out without leaving a stray comma. The
    // 1 is the nesting depth of the value, matching the two blanks written here.
    const auto member = [&out](const char* key, const nlohmann::ordered_json& value) {
        out << "  " << nlohmann::ordered_json(key).dump() << ": ";
        writeJsonValue(out, value, 1);
    };
    out << "{\n";
    member("candidates", run.sweep.candidates);
    out << ",\n";
    member("accepted", run.sweep.acceptedCount);
    out << ",\n";
    member("refused", refused);
    out << ",\n";
    member("filteredOut", run.ranking.filteredOut);
    out << ",\n";
    member("kept", run.ranking.passedCount);
    out << ",\n";
    member("sort", sortName(run.options.sort));
    if (physical) {
        out << ",\n";
        member("estimate", "physical");
    }
    if (const auto& naming = run.options.catalogueNaming) {
        out << ",\n";
        member("catalogue",
               {{"name", naming->name}, {"version", naming->version}, {"bobbin", naming->bobbin}});
    }
    out << ",\n";
    member("answer", run.options.rows == AnswerRows::PerCore ? "cores" : "designs");
    out << ",\n";
    member("rows", run.ranking.rowCount);
    out << ",\n";
    member("limits", limitsToJson(run.options));
    // Only the summary goes here; the simulated outputs of a row are attached to its design
    // further down.
    if (run.dc) {
        out << ",\n";
        member("dc", (*run.dc)["answer"]);
    }
    // The key is written by hand because its array is streamed a design at a time. With nothing
    // shown the array is closed at once, and the bracket handling below is skipped.
    out << ",\n  \"designs\": ";
    const std::size_t shown = shownCount(run);
    if (shown == 0) out << "[]";
    // One record serves all the rows. It is initialised at the start of each turn, before the
    // design pass fills it.
    DesignRecord record;
    for (std::size_t i = 0; i < shown; ++i) {
        const AnswerRow& row = run.ranking.rows[i];
        const ExploredDesign& design = *row.design;
        initialiseRecord(record, run.options.space.mains);
        // The same pass the sweep ran: the record is the one trafo design prints.
        runDesignPass(record, requirementOfDesign(run, design), answersOf(design));
        // Members keep the order in which they are added, so moving an assignment below changes
        // the order in the output.
        nlohmann::ordered_json entry = recordToJson(record);
        entry["bill"] = billToJson(billOfMaterials(record));
        if (run.options.space.mainsTolerancePercent > 0) {
            entry["mainsTolerance"] =
                mainsToJson(evaluateMainsTolerance(record, run.options.space.mainsTolerancePercent),
                            record.secondaryCount);
        }
        // Declared outside the condition because the regulations further down are read from it
        // when it exists.
        std::optional<PhysicalEstimate> estimate;
        if (physical) {
            estimate = estimatePhysical(record, *physical);
            entry["physicalEstimate"] = physicalEstimateJson(*estimate, *physical);
            if (run.options.space.mainsTolerancePercent > 0) {
                // These two numbers are the ones the sweep stored with the design, while the rest
                // of the estimate is worked out again here.
                entry["physicalEstimate"]["highMains"] = {
                    {"coreLoss", design.highCoreLoss},
                    {"temperatureRise", design.highTemperatureRise}};
            }
        }
        entry["outcome"] = {{"status", "accepted"}};
        // Rank counts from 1. The two current densities and the candidate count belong to the row,
        // the other numbers to the design that represents it.
        entry["explore"] = {{"rank", i + 1},
                            {"interlayers", design.interlayers},
                            {"pareto", design.pareto},
                            {"cost", design.cost},
                            {"currentDensityFrom", row.currentDensityFrom},
                            {"currentDensityTo", row.currentDensityTo},
                            {"candidates", row.candidates},
                            {"regulation", regulationsToJson(secondaryRegulations(
                                               record, estimate ? &*estimate : nullptr))},
                            {"worstRegulation", design.worstRegulation},
                            {"layers", layerFitJson(record)}};
        // Written only for the strict rule, so a missing key means the rule was not asked for.
        if (run.options.space.requirement.strictLayers) entry["explore"]["layerRule"] = "strict";
        addMaterialsJson(entry, run.options.materials, record);
        // Rows are paired by index, and the size test covers a run with fewer DC rows than shown
        // designs, whose later entries then have no "dc" member.
        if (run.dc && i < (*run.dc)["rows"].size()) entry["dc"] = (*run.dc)["rows"][i];
        // The first design opens the array and later ones put the comma before themselves, so no
        // comma follows the last.
        out << (i == 0 ? "[\n    " : ",\n    ");
        writeJsonValue(out, entry, 2);
    }
    if (shown > 0) out << "\n  ]";
    // Depends on the ranked designs, not on the number shown: the misses appear only when nothing
    // passed.
    if (run.ranking.designs.empty()) {
        out << ",\n";
        member("nearestMisses", nearestMissesToJson(run));
    }
    out << "\n}\n";
}

// Text without special characters is returned as it is. Otherwise it is wrapped in quotes and each
// inner quote is doubled: 5" wide becomes "5"" wide".
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

void writeExplore(std::ostream& out, const ExploreRun& run, ExploreFormat format) {
    switch (format) {
        case ExploreFormat::Json:
            writeExploreJson(out, run);
            return;
        case ExploreFormat::Csv:
            writeExploreCsv(out, run);
            return;
        case ExploreFormat::Table:
            writeExploreTable(out, run);
            return;
    }
}

namespace {

// The catalogue, bobbin, wire table and steel fields of every row; none for the 1992 materials.
std::vector<std::string> csvMaterials(const ExploreRun& run) {
    const MaterialChoice& m = run.options.materials;
    const auto& naming = run.options.catalogueNaming;
    // One differing material is enough for all four fields to appear; those that were not changed
    // are then filled with the stored names.
    if (!naming && !m.wires && !m.steel) return {};
    const CoreCatalogue& stored = storedCoreCatalogue();
    // The order must match the header that writeExploreCsv adds: catalogue, bobbin, wire table,
    // steel. Bobbin and steel stay empty when not chosen. The fields are quoted here already.
    return {csvField(naming ? naming->name + " " + naming->version
                            : stored.name + " " + stored.version),
            naming ? csvField(naming->bobbin) : "",
            csvField(m.wires ? m.wires->table.name() : storedWireTable().name()),
            m.steel ? csvField(m.steel->name) : ""};
}

}  // namespace

void writeExploreCsv(std::ostream& out, const ExploreRun& run) {
    // The number of regulation columns comes from the requirement, held between 0 and
    // kMaxSecondaries, so that the header and all rows agree on it.
    const int secondaries = std::clamp(
        static_cast<int>(run.options.space.requirement.secondaryCount), 0, kMaxSecondaries);
    // The rows below write their values in exactly this order; a new column has to be added at the
    // same place in both.
    out << "rank,core,name,fluxDensity [T],currentDensity [A/mm2],interlayers,"
           "efficiencyPercent [%],temperatureRise [K],coreLoss [W],copperLoss [W],totalLoss [W],"
           "heightReserve [%],wireMetres [m],copperGrams [g],ironKilograms [kg],"
           "totalKilograms [kg],cost,highTemperatureRise [K],highCoreLoss [W],"
           "highNoLoadCurrent [A],highestNoLoadVoltageRise [%],deepestLoadedVoltageDrop [%],"
           "pareto,currentDensityTo [A/mm2],candidates,worstRegulation [%]";
    for (int k = 1; k <= secondaries; ++k) out << ",regulation" << k << " [%]";
    out << ",turnsOverLayers [turns]";
    // Each DC output takes five columns, and the header and the row loop both count outputs from
    // this number.
    const std::size_t dcOutputs = run.dc ? (*run.dc)["answer"]["outputs"].size() : 0;
    for (std::size_t k = 1; k <= dcOutputs; ++k) {
        out << ",dc" << k << "Voltage [V],dc" << k << "MeanVoltage [V],dc" << k
            << "RipplePercent [%],dc" << k << "WindingVoltage [V],dc" << k << "WindingCurrent [A]";
    }
    // The materials, where they are not the 1992 ones: the same on every row, so that a row
    // taken into another sheet still says what it was designed on.
    const std::vector<std::string> materials = csvMaterials(run);
    if (!materials.empty()) out << ",catalogue,bobbin,wireTable,steel";
    // CSV lines end in carriage return and line feed, as RFC 4180 has it.
    out << "\r\n";
    DesignRecord record;
    for (std::size_t i = 0; i < shownCount(run); ++i) {
        const AnswerRow& row = run.ranking.rows[i];
        const ExploredDesign& d = *row.design;
        out << i + 1 << ',' << d.core << ',' << csvField(coreName(sweptCores(run), d.core));
        for (const double value : {d.fluxDensity, row.currentDensityFrom}) {
            out << ',' << shortestDecimal(value);
        }
        out << ',' << (d.interlayers ? "yes" : "no");
        for (const double value :
             {d.efficiencyPercent, d.temperatureRise, d.coreLoss, d.copperLoss, d.totalLoss,
              d.heightReserve, d.wireMetres, d.copperGrams, d.ironKilograms, d.totalKilograms,
              d.cost, d.highTemperatureRise, d.highCoreLoss, d.highNoLoadCurrent,
              d.highestNoLoadVoltageRise, d.deepestLoadedVoltageDrop}) {
            out << ',' << shortestDecimal(value);
        }
        out << ',' << (d.pareto ? "yes" : "no") << ',' << shortestDecimal(row.currentDensityTo)
            << ',' << row.candidates << ',' << shortestDecimal(d.worstRegulation);
        // Each secondary's regulation from the record the sweep made for the design.
        remakeRecord(record, run, d);
        std::optional<PhysicalEstimate> estimate;
        if (run.options.space.physical)
            estimate = estimatePhysical(record, *run.options.space.physical);
        const std::vector<double> regulations =
            secondaryRegulations(record, estimate ? &*estimate : nullptr);
        // A row with fewer regulations than columns gets empty fields, so later columns stay under
        // their headers: with three columns and two values the third is blank.
        for (int k = 1; k <= secondaries; ++k) {
            out << ','
                << (k <= static_cast<int>(regulations.size())
                        ? shortestDecimal(regulations[static_cast<std::size_t>(k - 1)])
                        : "");
        }
        out << ',' << shortestDecimal(mostTurnsOverLayers(record));
        for (std::size_t k = 0; k < dcOutputs; ++k) {
            const nlohmann::ordered_json& rows = (*run.dc)["rows"];
            if (i >= rows.size() || k >= rows[i].size()) {
                // Five commas stand for the five empty fields of an output that has no entry.
                out << ",,,,,";
                continue;
            }
            const nlohmann::ordered_json& output = rows[i][k];
            out << ',' << shortestDecimal(output["asked"]["voltage"].get<double>()) << ',';
            if (output["simulated"].get<bool>()) {
                const nlohmann::ordered_json& nominal = output["simulation"]["nominalMains"];
                out << shortestDecimal(nominal["meanDcVoltage"].get<double>()) << ','
                    << shortestDecimal(nominal["ripplePercent"].get<double>());
            } else {
                // The asked voltage already wrote a comma after itself, and the winding fields
                // start with one. This comma in between leaves mean voltage and ripple empty:
                // 12,,,13,1.5 is still five fields.
                out << ',';
            }
            out << ',' << shortestDecimal(output["acWinding"]["voltage"].get<double>()) << ','
                << shortestDecimal(output["acWinding"]["current"].get<double>());
        }
        for (const std::string& field : materials) out << ',' << field;
        out << "\r\n";
    }
}

}  // namespace trafo
