// The explorer's option texts turned into values, and one sweep with its ranking.
#include "app/explore_run.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/catalogue_options.h"
#include "app/dc_output_json.h"
#include "app/dc_output_options.h"
#include "app/estimate_options.h"
#include "app/explore_options.h"
#include "app/material_options.h"
#include "cli/centre_tap_text.h"
#include "cli/command_line_text.h"
#include "cli/mains_options.h"
#include "dc_design/dc_output_design.h"
#include "documents/winding_sheet_file.h"
#include "explore/candidate_sweep.h"
#include "explore/insulation_class.h"
#include "explore/nearest_misses.h"
#include "explore/ranking.h"
#include "explore/sweep_threads.h"
#include "explore_output/explore_plot.h"
#include "explore_output/explore_report.h"

namespace trafo {

namespace {

// Turns the explorer's option texts into checked options, runs one sweep over the candidate
// designs and ranks what it accepts. ExploreSweep carries the state from step to step: the
// options, the DC requirement, the sweep's designs and the ranking that points at them.
// sweepAndRank adds the windings for DC outputs first, then picks default cores, checks the size
// of the space, sweeps and ranks; with DC outputs the ranked rows are also simulated and those
// that fail dropped. Input that is refused here leaves as std::invalid_argument whose message
// starts with the option's name.
constexpr int kMaxThreads = 256;
// About 4 GB of kept designs at the most; a larger space is refused before it runs.
constexpr std::int64_t kMaxCandidates = 20'000'000;

// An empty text means the option was not given and the limit stays unset, which is not the same as
// a limit of 0.
std::optional<double> optionalNumber(std::string_view option, const std::string& text) {
    if (text.empty()) return std::nullopt;
    return parseExploreNumber(option, text);
}

// countRule admits only whole numbers within int bounds, so the cast loses nothing.
int parseCount(std::string_view option, const std::string& text, int lowest, int highest) {
    return static_cast<int>(parseNumber(option, text, countRule(lowest, highest)));
}

// Words a refused requirement for the command line. Both fillInDefaultCores and sweepAndRank use
// it, so the user gets the same message whether the refusal comes before the sweep or from it. A
// status without a case of its own can come from either side of the transformer, so the default
// names both options.
std::string requirementRefusal(PassStatus status) {
    switch (status) {
        case PassStatus::SecondaryPowerOverLimit:
            return "--secondary: " + std::string(cliText("sekundarni vykon je nad 2944 W"));
        case PassStatus::SecondaryPowerZero:
            return "--secondary: " + std::string(cliText("sekundarni vykon se zaokrouhli na 0 W"));
        case PassStatus::CalculationFault:
            return "--secondary: " + std::string(cliText("sekundarni vykon nelze spocitat"));
        default:
            return "--primary, --secondary: " + std::string(cliText("pozadavek je odmitnut"));
    }
}

// Wound to the highest tap, the wire for the current at the lowest; each tap within 50 to 150 %
// of the primary, the primary of one winding.
void takePrimaryTaps(DesignRequirement& requirement, const std::string& text) {
    // The tap limits refer to the voltage as asked, so it is copied before
    // requirement.primaryVoltage is overwritten at the end.
    const double primary = requirement.primaryVoltage;
    if (requirement.forms.dualPrimary()) {
        throw std::invalid_argument(
            "--primary-taps: " +
            std::string(cliText("odbocky nejdou s primarem ze dvou polovin (2xU)")));
    }
    // Starting both from the primary makes it one of the taps. With a primary of 230 and taps
    // "220,240" the accepted band is 115 to 345, lowest ends at 220 and highest at 240: the
    // winding is made for 240 V and its current is taken at 220 V.
    double lowest = primary;
    double highest = primary;
    std::string_view rest = text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        // On the last field comma is npos, and substr(0, npos) takes all that is left.
        const std::string_view field = rest.substr(0, comma);
        const double tap = parseExploreNumber("--primary-taps", field);
        // The negated form refuses a NaN too. A tap equal to the primary is refused because it
        // would add no voltage.
        if (!(tap >= 0.5 * primary && tap <= 1.5 * primary) || tap == primary) {
            throw std::invalid_argument(
                "--primary-taps: " +
                filledIn(cliText("odbocka %s V neni jine napeti v 50 az 150 procentech primaru"),
                         {std::string(field)}));
        }
        lowest = std::min(lowest, tap);
        highest = std::max(highest, tap);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    requirement.primaryVoltage = highest;
    requirement.forms.primaryCurrentVoltage = lowest;
}

// Decides whether a row survives the DC simulation: the design must be accepted and each simulated
// output must hold both its tolerance and its current density. An output that was not simulated
// does not count against the row.
bool keptWithDcOutputs(const DcDesign& design) {
    if (design.outcome.status != PassStatus::Accepted) return false;
    for (const DcOutputDesign& output : design.outputs) {
        if (output.simulated && !(output.withinTolerance && output.withinCurrentDensity)) {
            return false;
        }
    }
    return true;
}

// The rows in rank order, each simulated on its design with the windings corrected, until the
// rows shown are kept: a row whose DC misses the tolerance or whose rms current is over the
// current density is dropped (its design out of the kept ones too) and the next taken; the rows
// after are not simulated and stay, unshown.
void screenDcOutputs(ExploreSweep& result) {
    Ranking& ranking = result.ranking;
    // A top of 0 asks for all rows, so then each row is simulated.
    const std::size_t wanted = result.options.top <= 0
                                   ? ranking.rows.size()
                                   : static_cast<std::size_t>(result.options.top);
    std::vector<AnswerRow> rows;
    std::vector<const ExploredDesign*> dropped;
    // Runs parallel to rows: entry k belongs to rows[k]. Whatever adds to or reorders one must do
    // the same to the other.
    nlohmann::ordered_json simulatedRows = nlohmann::ordered_json::array();
    std::size_t next = 0;
    // next counts the rows tried, kept or dropped, and after the loop it is the index of the first
    // row not simulated.
    for (; next < ranking.rows.size() && rows.size() < wanted; ++next) {
        const AnswerRow& row = ranking.rows[next];
        DesignRecord record;
        initialiseRecord(record, result.options.space.mains);
        // Starts from result.asked, the requirement without the DC windings, because the windings
        // are worked out again here for this one design. The record filled by the call is the one
        // summarised below.
        const DcDesign design =
            designWithDcOutputs(record, result.asked, answersOf(*row.design), result.dc);
        if (!keptWithDcOutputs(design)) {
            dropped.push_back(row.design);
            continue;
        }
        // The row shows the design as designed, on the corrected windings, so that its figures
        // and its record are those trafo design gives for its core, B and J.
        const Candidate candidate{row.design->ordinal, answersOf(*row.design)};
        const SweepSpace& space = result.options.space;
        DesignRecord scratch;
        std::optional<ExploredDesign> designed;
        // The design must be summarised by the same model as the sweep used, or its figures could
        // not be compared with the filters and the rows below it.
        if (space.physical) {
            Refusal refusal{};
            designed = summariseEstimated(record, candidate, space, scratch, refusal);
        } else {
            designed = summariseDesign(record, candidate, space, scratch);
        }
        // As designed it must still be within the limits asked.
        if (!designed || !passesFilters(*designed, result.options.filters)) {
            dropped.push_back(row.design);
            continue;
        }
        // The Pareto mark comes from comparing designs with each other, which a summary of one
        // design cannot do, so it is taken over from the swept design.
        designed->pareto = row.design->pareto;
        const ExploredDesign* swept = row.design;
        result.dcDesigns.push_back(*designed);
        // The row, the ranking and dcRequirements all keep this address, so dcDesigns must be a
        // container whose push_back leaves earlier elements where they are.
        const ExploredDesign* shown = &result.dcDesigns.back();
        result.dcRequirements.emplace_back(shown, design.requirement);
        // The list of kept designs has to refer to the same object as the row; otherwise the row
        // and the set of kept designs would show different figures for one design.
        for (auto& kept : ranking.designs) {
            if (&kept.get() == swept) kept = std::cref(*shown);
        }
        // The row is copied before its design pointer is changed, so ranking.rows keeps pointing
        // at the swept designs.
        rows.push_back(row);
        rows.back().design = shown;
        nlohmann::ordered_json outputs = dcOutputsJson(result.dc, design.outputs)["outputs"];
        // The simulation's own output is joined by the winding as designed, found in the record
        // through the output's winding index.
        for (std::size_t k = 0; k < design.outputs.size(); ++k) {
            const Winding& winding =
                record.windings[static_cast<std::size_t>(design.outputs[k].winding)];
            outputs[k]["designedWinding"] = {{"voltage", winding.voltage},
                                             {"current", winding.current},
                                             {"turns", winding.turns},
                                             {"wireDiameter", winding.wireDiameter}};
        }
        simulatedRows.push_back(outputs);
    }
    // The rows shown in the order of their figures as designed, which the correction moves a
    // little from the sweep's.
    std::vector<std::size_t> order(rows.size());
    // Indices are sorted instead of the rows, so that one order can be applied to both rows and
    // simulatedRows. The stable sort leaves rows that tie in the order the sweep ranked them.
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    const SortKey key = result.options.sort;
    std::stable_sort(order.begin(), order.end(), [&rows, key](std::size_t a, std::size_t b) {
        return ranksBefore(*rows[a].design, *rows[b].design, key);
    });
    std::vector<AnswerRow> ordered;
    nlohmann::ordered_json orderedSimulations = nlohmann::ordered_json::array();
    for (const std::size_t k : order) {
        ordered.push_back(rows[k]);
        orderedSimulations.push_back(simulatedRows[k]);
    }
    rows = std::move(ordered);
    simulatedRows = std::move(orderedSimulations);
    // With 10 rows and a top of 3, if only the second fails, the loop stops at next = 4: simulated
    // is 4, dropped 1, notSimulated 6, and the ranking ends with 3 + 6 = 9 rows.
    const std::size_t simulated = next;
    const std::size_t notSimulated = ranking.rows.size() - next;
    // The untried rows are copied from ranking.rows, so this has to come before that vector is
    // replaced.
    rows.insert(rows.end(), ranking.rows.begin() + static_cast<std::ptrdiff_t>(next),
                ranking.rows.end());
    ranking.rows = std::move(rows);
    // Designs are matched by address, not by value. The dropped pointers are those of swept
    // designs, and the entries of kept rows already refer to their copies in dcDesigns, so only
    // the failed ones go.
    std::erase_if(ranking.designs, [&dropped](const ExploredDesign& design) {
        return std::find(dropped.begin(), dropped.end(), &design) != dropped.end();
    });
    // Both counts were set before the screening and would still include the dropped designs.
    ranking.rowCount = ranking.rows.size();
    ranking.passedCount = static_cast<std::int64_t>(ranking.designs.size());
    // Called with no designs for the general fields of the DC requirement; its "outputs" is then
    // replaced by the outputs as asked.
    nlohmann::ordered_json answer = dcOutputsJson(result.dc, {});
    nlohmann::ordered_json asked = nlohmann::ordered_json::array();
    for (const DcOutput& output : result.dc.outputs) {
        asked.push_back({{"voltage", output.voltage},
                         {"current", output.current},
                         {"kind", rectifierKindName(output.kind)},
                         {"filter", rectifierFilterName(output.filter)}});
    }
    answer["outputs"] = asked;
    answer["simulated"] = simulated;
    answer["dropped"] = dropped.size();
    answer["notSimulated"] = notSimulated;
    result.dcRows = {{"answer", answer}, {"rows", simulatedRows}};
}

}  // namespace

// Reads the options of the DC side, which toOptions leaves alone. A text that is empty keeps the
// default of DcRequirement, and without --dc the outputs stay empty, which is what switches the DC
// steps off elsewhere.
DcRequirement dcRequirementOf(const ExploreTexts& t) {
    DcRequirement dc;
    for (const std::string& text : t.dcOutputs) dc.outputs.push_back(parseDcOutput("--dc", text));
    if (!t.diodeDrop.empty()) dc.diodeDrop = parseNonNegative("--diode-drop", t.diodeDrop);
    // parseExploreNumber has no lower bound, so the check for more than 0 is made here; zero is
    // refused as well, unlike for the diode drop.
    const auto positive = [](std::string_view option, const std::string& text) {
        const double value = parseExploreNumber(option, text);
        if (!(value > 0)) {
            throw std::invalid_argument(std::string(option) + ": " +
                                        filledIn(cliText("\"%s\" musi byt vetsi nez 0"), {text}));
        }
        return value;
    };
    if (!t.ripple.empty()) dc.ripplePercent = positive("--ripple", t.ripple);
    // The option is typed in microfarads and stored in farads: 2200 becomes 0.0022.
    if (!t.capacitor.empty()) dc.capacitance = positive("--capacitor", t.capacitor) * 1e-6;
    if (!t.dcTolerance.empty()) dc.tolerancePercent = positive("--dc-tolerance", t.dcTolerance);
    return dc;
}

// Checks and converts the texts in a fixed order, because later options depend on earlier ones:
// the taps need the primary, --cores needs the chosen catalogue, the limit at high mains needs the
// mains tolerance, and the physical estimate needs the materials, the mains and the ambient. The
// first text that is refused ends the work. Default cores are not chosen here, since DC outputs
// may still add power.
ExploreOptions toOptions(const ExploreTexts& t) {
    ExploreOptions options;
    SweepSpace& space = options.space;
    const CentreTappedText primary = splitCentreTap("--primary", t.primary);
    space.requirement.primaryVoltage = parseExploreNumber("--primary", primary.voltage);
    // The text gives the voltage of one half, while the requirement holds that of both in series,
    // so 2 x 115 is stored as 230. form[0] is the primary; the secondaries follow from index 1.
    if (primary.centreTapped) {
        space.requirement.primaryVoltage *= 2;
        space.requirement.forms.form[0] = WindingForm::DualHalves;
    }
    if (!(space.requirement.primaryVoltage > 0)) {
        throw std::invalid_argument("--primary: " +
                                    std::string(cliText("napeti musi byt vetsi nez 0")));
    }
    // DC outputs alone are enough, since addDcWindings gives them windings later.
    if (t.secondaries.empty() && t.dcOutputs.empty()) {
        throw std::invalid_argument("--secondary: " +
                                    std::string(cliText("zadejte aspon jedno vinuti, nebo --dc")));
    }
    // Must come before the loop, which writes into the secondaries array by index without a check
    // of its own.
    if (t.secondaries.size() > static_cast<std::size_t>(kMaxSecondaries)) {
        throw std::invalid_argument("--secondary: " +
                                    std::string(cliText("vice nez 7 sekundarnich vinuti")));
    }
    for (const std::string& text : t.secondaries) {
        const CentreTappedText tapped = splitCentreTap("--secondary", text);
        SecondaryRequirement secondary = parseSecondaryText(
            "--secondary", tapped.centreTapped ? text.substr(2) : std::string_view(text));
        if (tapped.centreTapped) {
            secondary.voltage *= 2;
            space.requirement.forms
                .form[static_cast<std::size_t>(space.requirement.secondaryCount) + 1] =
                WindingForm::CentreTapped;
        }
        if (!(secondary.voltage > 0) || !(secondary.current > 0)) {
            throw std::invalid_argument(
                "--secondary: " +
                filledIn(cliText("\"%s\": napeti i proud musi byt vetsi nez 0"), {text}));
        }
        // The count is raised only after the winding is stored, as the same count also placed its
        // form one position higher, behind the primary's.
        space.requirement.secondaries[static_cast<std::size_t>(space.requirement.secondaryCount)] =
            secondary;
        ++space.requirement.secondaryCount;
    }
    if (!t.primaryTaps.empty()) takePrimaryTaps(space.requirement, t.primaryTaps);
    if (!t.frequency.empty()) space.mains.mainsFrequency = parseMainsFrequency(t.frequency);
    if (!t.lossNumber.empty()) space.mains.lossNumber = parseLossNumber(t.lossNumber);
    options.materials = materialsOf(t.wires, t.steel, !t.lossNumber.empty());
    // The materials are applied after the frequency and the loss number have been read, and to
    // both the requirement and the mains, because each holds a part of what a design is calculated
    // with.
    options.materials.applyTo(space.requirement);
    options.materials.applyTo(space.mains);
    space.requirement.strictLayers = t.strictLayers;
    if (!t.catalogue.empty() || !t.bobbin.empty()) {
        CatalogueChoice choice;
        if (!t.catalogue.empty()) takeCatalogue(choice, "--catalogue", t.catalogue);
        if (!t.bobbin.empty()) choice.bobbin = parseBobbinChoice("--bobbin", t.bobbin);
        // A choice that comes to the default leaves the requirement's own catalogue in place and
        // no naming set.
        if (!choice.isDefault()) {
            options.catalogue = chosenCatalogue(choice);
            // The requirement holds only a plain pointer, so options.catalogue must stay alive for
            // as long as the requirement, or a copy of it, is in use.
            space.requirement.cores = options.catalogue.get();
            options.catalogueNaming = CatalogueNaming{
                choice.catalogue->name, choice.catalogue->version, bobbinChoiceText(choice.bobbin)};
        }
    }
    // Checked against the catalogue just chosen, so a number valid in one catalogue may be refused
    // in another. Without --cores the list stays empty, which fillInDefaultCores takes as a
    // request to choose.
    if (!t.cores.empty()) space.cores = parseCoreList("--cores", t.cores, *space.requirement.cores);
    space.fluxDensity = t.fluxDensity.empty() ? defaultFluxDensities()
                                              : parseDecimalRange("--flux-density", t.fluxDensity);
    // Clipping can leave nothing of a range that was valid as text, and an empty range would make
    // a sweep without candidates, so it is refused by name.
    space.fluxDensity = clippedFluxDensities(space.fluxDensity);
    if (space.fluxDensity.count() == 0) {
        throw std::invalid_argument(
            "--flux-density: " +
            std::string(cliText("zadna hodnota v prijatem rozsahu 0 az 1.25 T")));
    }
    // Left unset when not given; an unset range is not an empty one, and candidateCount reckons 46
    // values for it.
    if (!t.currentDensity.empty()) {
        space.currentDensity =
            clippedCurrentDensities(parseDecimalRange("--current-density", t.currentDensity));
        if (space.currentDensity->count() == 0) {
            throw std::invalid_argument(
                "--current-density: " +
                std::string(cliText("zadna hodnota v prijatem rozsahu 0 az 5 A/mm2")));
        }
    }
    space.interlayers = parseInterlayerChoice("--interlayers", t.interlayers);
    space.mainsTolerancePercent = parseNonNegative("--mains-tolerance", t.mainsTolerance);
    if (space.mainsTolerancePercent >= 100) {
        throw std::invalid_argument("--mains-tolerance: " +
                                    std::string(cliText("procento musi byt mensi nez 100")));
    }
    if (!t.copperPrice.empty())
        space.copperPricePerKg = parseNonNegative("--copper-price", t.copperPrice);
    if (!t.ironPrice.empty()) space.ironPricePerKg = parseNonNegative("--iron-price", t.ironPrice);
    // Giving either price counts, even a price of 0. The flag also makes the Pareto front go by
    // cost in sweepAndRank.
    options.priced = !t.copperPrice.empty() || !t.ironPrice.empty();
    options.sort = parseSortKey("--sort", t.sort);
    if (options.sort == SortKey::Cost && !options.priced) {
        throw std::invalid_argument(
            "--sort: " + std::string(cliText("cost potrebuje --copper-price nebo --iron-price")));
    }
    options.filters.maxTemperatureRise =
        optionalNumber("--max-temperature-rise", t.maxTemperatureRise);
    options.filters.maxHighMainsTemperatureRise =
        optionalNumber("--max-high-mains-temperature-rise", t.maxHighMainsTemperatureRise);
    // Without a tolerance there is no high mains to calculate a rise for, so the limit would have
    // nothing to act on.
    if (options.filters.maxHighMainsTemperatureRise && space.mainsTolerancePercent == 0) {
        throw std::invalid_argument(
            "--max-high-mains-temperature-rise: " +
            std::string(cliText("potrebuje --mains-tolerance vetsi nez 0")));
    }
    const std::optional<InsulationClass> insulation = insulationClassOf(t.insulationClass);
    if (!insulation) {
        throw std::invalid_argument(
            "--insulation-class: " +
            filledIn(cliText("\"%s\" neni trida A, E, B, F ani H"), {t.insulationClass}));
    }
    options.insulation = *insulation;
    options.ambient = parseExploreNumber("--ambient", t.ambient);
    // Keeps the rise allowed below above 0. With a class temperature of 130 and an ambient of 40
    // the insulation allows a rise of 90.
    if (!(options.ambient < classTemperature(options.insulation))) {
        throw std::invalid_argument(
            "--ambient: " + filledIn(cliText("okoli %s stupnu C neni chladnejsi nez trida %s"),
                                     {t.ambient, t.insulationClass}));
    }
    options.filters.insulationRise = classTemperature(options.insulation) - options.ambient;
    const EstimateTexts estimate{t.estimate, t.buildingFactor, ""};
    // space.physical stays unset unless the estimate is asked for, and its presence is what
    // selects the estimated summary in screenDcOutputs.
    if (physicalEstimateAsked(estimate, false)) {
        space.physical =
            estimateSettingsOf(estimate,
                               estimateSteelOf(options.materials.steel, space.mains.lossNumber,
                                               space.mains.mainsFrequency),
                               options.ambient);
    }
    options.filters.maxRegulation = optionalNumber("--max-regulation", t.maxRegulation);
    options.rows = t.designs ? AnswerRows::EveryDesign : AnswerRows::PerCore;
    options.wide = t.wide;
    options.filters.minEfficiency = optionalNumber("--min-efficiency", t.minEfficiency);
    options.filters.minReserve = optionalNumber("--min-reserve", t.minReserve);
    options.top = parseCount("--top", t.top, 0, 100'000'000);
    // 0 stands for not given and makes sweepAndRank choose the number; a typed 0 is refused, as
    // the lowest accepted is 1.
    options.threads = t.threads.empty() ? 0 : parseCount("--threads", t.threads, 1, kMaxThreads);
    if (t.json && t.csv)
        throw std::invalid_argument("--json, --csv: " +
                                    std::string(cliText("zadejte jen jednu z nich")));
    options.format = t.json  ? ExploreFormat::Json
                     : t.csv ? ExploreFormat::Csv
                             : ExploreFormat::Table;
    if (!t.plot.empty()) {
        if (!isExplorePlotPath(t.plot)) {
            throw std::invalid_argument(
                "--plot: " +
                filledIn(cliText("\"%s\" musi koncit .svg, .png nebo .pdf"), {t.plot}));
        }
        options.plotPath = t.plot;
    }
    if (!t.sheet.empty()) {
        if (!isWindingSheetPath(t.sheet)) {
            throw std::invalid_argument("--sheet: " +
                                        filledIn(cliText("\"%s\" musi koncit .pdf"), {t.sheet}));
        }
        options.sheetPath = t.sheet;
    }
    // Split at the first x: "1200x800" gives a width of 1200 and a height of 800. The size is
    // checked even when no plot is asked for.
    const std::size_t x = t.plotSize.find('x');
    if (x == std::string::npos) {
        throw std::invalid_argument("--plot-size: " +
                                    filledIn(cliText("\"%s\" neni WIDTHxHEIGHT"), {t.plotSize}));
    }
    options.plotWidth = parseCount("--plot-size", t.plotSize.substr(0, x), 320, 8000);
    options.plotHeight = parseCount("--plot-size", t.plotSize.substr(x + 1), 240, 8000);
    return options;
}

// Cores that were given are left alone, and then the requirement is not checked here either.
// Otherwise only the steps up to the secondary power are run. The DC windings must already be in
// the requirement, or the range would be chosen for too small a power.
void fillInDefaultCores(SweepSpace& space) {
    if (space.cores.empty()) {
        // The power decides the default cores; the pass's own rounding gives it.
        DesignRecord record;
        initialiseRecord(record, space.mains);
        const PassOutcome outcome = runCheckedDesignSteps(
            record, space.requirement, {}, DesignStep::Requirement, DesignStep::SecondaryPower);
        if (outcome.status != PassStatus::Accepted) {
            throw std::invalid_argument(requirementRefusal(outcome.status));
        }
        space.cores = ratedCoreRange(*space.requirement.cores, record.secondaryPower);
    }
}

// The cores must be filled in first, since an empty list gives 0 and would pass any limit. For 5
// flux densities, no current density range, both interlayer choices and 10 cores it is 5 * 46 * 2
// * 10 = 4600.
std::int64_t candidateCount(const SweepSpace& space) {
    const std::int64_t perCore = space.fluxDensity.count() *
                                 (space.currentDensity ? space.currentDensity->count() : 46) *
                                 (space.interlayers == InterlayerChoice::Both ? 2 : 1);
    return perCore * static_cast<std::int64_t>(space.cores.size());
}

// Gives the distinct voltages of the primary below its highest, ascending: 230 with taps "220,240"
// gives 220 and 230. The highest is the end of the winding, not a tap on it. The primary is read
// as a plain number, which holds because takePrimaryTaps refuses taps on a primary of two halves.
std::vector<double> primaryTapsBelowFinish(const ExploreTexts& t) {
    std::vector<double> taps;
    if (t.primaryTaps.empty()) return taps;
    taps.push_back(parseExploreNumber("--primary", t.primary));
    std::string_view rest = t.primaryTaps;
    for (;;) {
        const std::size_t comma = rest.find(',');
        taps.push_back(parseExploreNumber("--primary-taps", rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    std::sort(taps.begin(), taps.end());
    // Duplicates go before the highest is removed; otherwise a highest voltage given twice would
    // leave one of its copies among the taps. The list is never empty here, as it holds at least
    // the primary.
    taps.erase(std::unique(taps.begin(), taps.end()), taps.end());
    taps.pop_back();
    return taps;
}

// Safe to call again: the flag keeps the windings from being added twice. It is set last, so a
// call that throws leaves it unset.
void addDcWindings(ExploreSweep& result) {
    SweepSpace& space = result.options.space;
    if (result.dc.outputs.empty() || result.dcWindingsAdded) return;
    if (space.requirement.secondaryCount + static_cast<double>(result.dc.outputs.size()) >
        kMaxSecondaries) {
        throw std::invalid_argument("--dc: " +
                                    std::string(cliText("vice nez 7 sekundarnich vinuti")));
    }
    // Kept as it was before the DC windings, because screenDcOutputs designs each row from it
    // anew.
    result.asked = space.requirement;
    std::vector<DcOutputDesign> byRatio;
    space.requirement =
        withDcWindings(result.asked, result.dc, space.mains.mainsFrequency, byRatio);
    result.dcWindingsAdded = true;
}

void sweepAndRank(ExploreSweep& result, const SweepProgress& progress) {
    ExploreOptions& options = result.options;
    SweepSpace& space = options.space;
    // The order matters: the DC windings add to the secondary power, the power picks the default
    // cores, and the number of cores decides the size of the space.
    addDcWindings(result);
    fillInDefaultCores(space);
    if (candidateCount(space) > kMaxCandidates) {
        throw std::invalid_argument(
            "--cores, --flux-density, --current-density: " +
            std::string(cliText("prostor ma vic nez 20000000 kandidatu; zuzte rozsah nebo "
                                "zvetste krok")));
    }
    // hardware_concurrency may return 0 when the number is not known; it is passed on as it is.
    const int threads = options.threads > 0
                            ? options.threads
                            : threadsForWork(candidateCount(space),
                                             static_cast<int>(std::thread::hardware_concurrency()));
    // Only the rows shown are kept, unless every design is: all rows (--top 0), a plot of
    // them all, or DC outputs, whose rows after a dropped one take its place.
    std::optional<ShownDesignsPlan> plan;
    if (options.top > 0 && !options.plotPath && result.dc.outputs.empty()) {
        plan.emplace();
        plan->filters = options.filters;
        plan->key = options.sort;
        plan->paretoByCost = options.priced;
        plan->rows = options.rows;
        plan->shownRows = static_cast<std::size_t>(options.top);
        // A sorted copy, so that the order of the cores in the space itself does not change.
        plan->cores = space.cores;
        std::sort(plan->cores.begin(), plan->cores.end());
    }
    result.sweep = sweepCandidates(space, threads, progress, nullptr, plan ? &*plan : nullptr);
    const SweepResult& sweep = result.sweep;
    // When --cores is given, fillInDefaultCores has not checked the requirement, so a refusal
    // first shows here.
    if (sweep.requirementOutcome.status != PassStatus::Accepted) {
        throw std::invalid_argument(requirementRefusal(sweep.requirementOutcome.status));
    }
    // With a plan the sweep kept the shown designs itself and they only need ranking. Returning
    // early skips no DC screening, as no plan is made when there are DC outputs.
    if (result.sweep.shown) {
        result.ranking = result.sweep.shown->rank(result.sweep.accepted);
        return;
    }
    result.ranking = rankDesigns(result.sweep.accepted, options.filters, options.sort,
                                 options.priced, options.rows);
    if (!result.dc.outputs.empty()) screenDcOutputs(result);
    // Looked for only when nothing passed, and after the screening, so it also covers the case
    // where the simulation dropped the last design.
    if (result.ranking.designs.empty()) {
        result.ranking.coreMisses =
            nearestMissesByCore(result.sweep.accepted, options.filters, space.cores);
    }
}

// The format passed in replaces the one toOptions took from the texts. The report is returned as
// text; a plot or sheet path in the texts is checked by toOptions, but no such file is written by
// this function.
std::string runExplore(const ExploreTexts& texts, ExploreFormat format) {
    ExploreSweep result;
    result.options = toOptions(texts);
    result.dc = dcRequirementOf(texts);
    result.options.format = format;
    sweepAndRank(result);
    const ExploreRun run = result.run();
    std::ostringstream out;
    writeExplore(out, run, format);
    return out.str();
}

}  // namespace trafo
