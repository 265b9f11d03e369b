// The table, JSON and CSV of the explorer.
#include "explore_output/explore_report.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>

#include "catalogue/material_choice.h"
#include "design/bill_of_materials.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/mains_tolerance.h"
#include "record_io/bill_json.h"
#include "record_io/json_text.h"
#include "record_io/record_json.h"

namespace trafo {

namespace {

constexpr std::array<const char*, kRefusalCount> kRefusalKeys{
    "primaryTurnsZero", "currentDensityBelowRecommendation", "noWire", "windowTooSmall",
    "calculationFault"};
constexpr std::array<const char*, kRefusalCount> kRefusalTexts{
    "primary of 0 turns", "current density below the recommendation", "no wire thick enough",
    "window too small", "calculation fault"};

const char* sortName(SortKey key) {
    switch (key) {
        case SortKey::Efficiency:
            return "efficiency";
        case SortKey::Temperature:
            return "temperature";
        case SortKey::Mass:
            return "mass";
        case SortKey::Cost:
            return "cost";
        case SortKey::Loss:
            return "loss";
    }
    return "";
}

std::string format(const char* pattern, double value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), pattern, value);
    return text.data();
}

std::string shortest(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// The sweep's own catalogue, which names its cores.
const CoreCatalogue& sweptCores(const ExploreRun& run) {
    return *run.options.space.requirement.cores;
}

std::string candidateText(const CoreCatalogue& cores, const DesignAnswers& answers) {
    return "core " + std::to_string(answers.core) + " (" + coreName(cores, answers.core) +
           ") at B " + shortest(answers.fluxDensity) + " T, J " + shortest(answers.currentDensity) +
           " A/mm2, " + (answers.interlayers ? "with" : "without") + " interlayers";
}

nlohmann::ordered_json mainsToJson(const MainsTolerance& tolerance, double secondaryCount) {
    nlohmann::ordered_json high = nlohmann::ordered_json::array();
    nlohmann::ordered_json low = nlohmann::ordered_json::array();
    for (int k = 1; k <= secondaryCount && k < kMaxWindings; ++k) {
        high.push_back(tolerance.highNoLoadVoltages[static_cast<std::size_t>(k)]);
        low.push_back(tolerance.lowLoadedVoltages[static_cast<std::size_t>(k)]);
    }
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

nlohmann::ordered_json nearestMissesToJson(const ExploreRun& run) {
    nlohmann::ordered_json misses = nlohmann::ordered_json::object();
    if (run.sweep.nearestWindowMiss) {
        const DesignAnswers& answers = run.sweep.nearestWindowMiss->candidate.answers;
        misses["window"] = {{"core", answers.core},
                            {"fluxDensity", answers.fluxDensity},
                            {"currentDensity", answers.currentDensity},
                            {"interlayers", answers.interlayers},
                            {"missingPercent", run.sweep.nearestWindowMiss->missingPercent}};
    }
    if (run.ranking.coolestFilteredOut) {
        const ExploredDesign& design = *run.ranking.coolestFilteredOut;
        misses["filtered"] = {{"core", design.core},
                              {"fluxDensity", design.fluxDensity},
                              {"currentDensity", design.currentDensity},
                              {"interlayers", design.interlayers},
                              {"temperatureRise", design.temperatureRise}};
    }
    return misses;
}

void writeNearestMisses(std::ostream& out, const ExploreRun& run) {
    out << "No design kept.\n";
    if (run.sweep.nearestWindowMiss) {
        out << "Closest to fitting: "
            << candidateText(sweptCores(run), run.sweep.nearestWindowMiss->candidate.answers)
            << ", misses the window by "
            << format("%.1f", run.sweep.nearestWindowMiss->missingPercent) << " %.\n";
    }
    if (run.ranking.coolestFilteredOut) {
        const ExploredDesign& design = *run.ranking.coolestFilteredOut;
        out << "Lowest temperature rise refused by a filter: "
            << format("%.1f", design.temperatureRise) << " K, "
            << candidateText(sweptCores(run), answersOf(design)) << ".\n";
    }
}

}  // namespace

std::string coreName(const CoreCatalogue& cores, int number) {
    std::string name = cores.row(number).name;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::size_t shownCount(const ExploreRun& run) {
    const std::size_t kept = run.ranking.designs.size();
    if (run.options.top <= 0) return kept;
    return std::min(kept, static_cast<std::size_t>(run.options.top));
}

void writeExploreTable(std::ostream& out, const ExploreRun& run) {
    const SweepResult& sweep = run.sweep;
    if (const auto& naming = run.options.catalogueNaming) {
        out << "Catalogue: " << naming->name << " " << naming->version << ", bobbins "
            << naming->bobbin << "\n";
    }
    const std::string materials =
        materialsLine(run.options.materials, run.options.space.mains.lossNumber,
                      run.options.space.mains.mainsFrequency);
    if (!materials.empty()) out << "Materials: " << materials << "\n";
    out << "Candidates: " << sweep.candidates
        << ", accepted by the dialogue: " << sweep.accepted.size() << "\n";
    for (int r = 0; r < kRefusalCount; ++r) {
        const std::int64_t n = sweep.refused[static_cast<std::size_t>(r)];
        if (n > 0)
            out << "  refused, " << kRefusalTexts[static_cast<std::size_t>(r)] << ": " << n << "\n";
    }
    if (run.ranking.filteredOut > 0) {
        out << "  refused by a filter: " << run.ranking.filteredOut << "\n";
    }
    if (run.ranking.designs.empty()) {
        writeNearestMisses(out, run);
        return;
    }
    const bool tolerance = run.options.space.mainsTolerancePercent > 0;
    out << "Kept: " << run.ranking.designs.size() << ", the best " << shownCount(run) << " by "
        << sortName(run.options.sort) << " (* on the Pareto front of efficiency against "
        << (run.options.priced ? "cost" : "mass") << ")\n\n";
    out << "  # core  name          B T  J A/mm2 interl. eff %  rise K  Pfe W  Pcu W  reserve %"
           "  Cu g  total kg";
    if (run.options.priced) out << "    cost";
    if (tolerance) out << "  high: rise K  I0 A";
    out << "  P\n";
    for (std::size_t i = 0; i < shownCount(run); ++i) {
        const ExploredDesign& d = run.ranking.designs[i];
        out << padded(std::to_string(i + 1), 3) << padded(std::to_string(d.core), 5) << "  ";
        std::string name = coreName(sweptCores(run), d.core);
        name.resize(11, ' ');
        out << name << format("%6.2f", d.fluxDensity) << format("%9.1f", d.currentDensity)
            << (d.interlayers ? "    yes" : "     no") << format("%7.2f", d.efficiencyPercent)
            << format("%8.1f", d.temperatureRise) << format("%7.2f", d.coreLoss)
            << format("%7.2f", d.copperLoss) << format("%11.1f", d.heightReserve)
            << format("%6.0f", d.copperGrams) << format("%10.3f", d.totalKilograms);
        if (run.options.priced) out << format("%8.2f", d.cost);
        if (tolerance) {
            out << format("%14.1f", d.highTemperatureRise) << format("%6.3f", d.highNoLoadCurrent);
        }
        out << (d.pareto ? "  *" : "") << "\n";
    }
}

// Written as it goes, a design at a time: the whole answer as one tree would take hundreds of
// megabytes for every kept design. The bytes are those of writeJsonText on the whole.
void writeExploreJson(std::ostream& out, const ExploreRun& run) {
    nlohmann::ordered_json refused = nlohmann::ordered_json::object();
    for (int r = 0; r < kRefusalCount; ++r) {
        refused[kRefusalKeys[static_cast<std::size_t>(r)]] =
            run.sweep.refused[static_cast<std::size_t>(r)];
    }
    const auto member = [&out](const char* key, const nlohmann::ordered_json& value) {
        out << "  " << nlohmann::ordered_json(key).dump() << ": ";
        writeJsonValue(out, value, 1);
    };
    out << "{\n";
    member("candidates", run.sweep.candidates);
    out << ",\n";
    member("accepted", run.sweep.accepted.size());
    out << ",\n";
    member("refused", refused);
    out << ",\n";
    member("filteredOut", run.ranking.filteredOut);
    out << ",\n";
    member("kept", run.ranking.designs.size());
    out << ",\n";
    member("sort", sortName(run.options.sort));
    if (const auto& naming = run.options.catalogueNaming) {
        out << ",\n";
        member("catalogue",
               {{"name", naming->name}, {"version", naming->version}, {"bobbin", naming->bobbin}});
    }
    out << ",\n  \"designs\": ";
    const std::size_t shown = shownCount(run);
    if (shown == 0) out << "[]";
    DesignRecord record;
    for (std::size_t i = 0; i < shown; ++i) {
        const ExploredDesign& design = run.ranking.designs[i];
        initialiseRecord(record, run.options.space.mains);
        // The same pass the sweep ran: the record is the one trafo design prints.
        runDesignPass(record, run.options.space.requirement, answersOf(design));
        nlohmann::ordered_json entry = recordToJson(record);
        entry["bill"] = billToJson(billOfMaterials(record));
        if (run.options.space.mainsTolerancePercent > 0) {
            entry["mainsTolerance"] =
                mainsToJson(evaluateMainsTolerance(record, run.options.space.mainsTolerancePercent),
                            record.secondaryCount);
        }
        entry["outcome"] = {{"status", "accepted"}};
        entry["explore"] = {{"rank", i + 1},
                            {"interlayers", design.interlayers},
                            {"pareto", design.pareto},
                            {"cost", design.cost}};
        addMaterialsJson(entry, run.options.materials, record);
        out << (i == 0 ? "[\n    " : ",\n    ");
        writeJsonValue(out, entry, 2);
    }
    if (shown > 0) out << "\n  ]";
    if (run.ranking.designs.empty()) {
        out << ",\n";
        member("nearestMisses", nearestMissesToJson(run));
    }
    out << "\n}\n";
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

void writeExploreCsv(std::ostream& out, const ExploreRun& run) {
    out << "rank,core,name,fluxDensity,currentDensity,interlayers,efficiencyPercent,"
           "temperatureRise,coreLoss,copperLoss,totalLoss,heightReserve,wireMetres,copperGrams,"
           "ironKilograms,totalKilograms,cost,highTemperatureRise,highCoreLoss,highNoLoadCurrent,"
           "highestNoLoadVoltageRise,deepestLoadedVoltageDrop,pareto\r\n";
    for (std::size_t i = 0; i < shownCount(run); ++i) {
        const ExploredDesign& d = run.ranking.designs[i];
        out << i + 1 << ',' << d.core << ',' << csvField(coreName(sweptCores(run), d.core));
        for (const double value : {d.fluxDensity, d.currentDensity}) {
            out << ',' << shortest(value);
        }
        out << ',' << (d.interlayers ? "yes" : "no");
        for (const double value :
             {d.efficiencyPercent, d.temperatureRise, d.coreLoss, d.copperLoss, d.totalLoss,
              d.heightReserve, d.wireMetres, d.copperGrams, d.ironKilograms, d.totalKilograms,
              d.cost, d.highTemperatureRise, d.highCoreLoss, d.highNoLoadCurrent,
              d.highestNoLoadVoltageRise, d.deepestLoadedVoltageDrop}) {
            out << ',' << shortest(value);
        }
        out << ',' << (d.pareto ? "yes" : "no") << "\r\n";
    }
}

}  // namespace trafo
