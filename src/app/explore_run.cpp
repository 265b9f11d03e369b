// The explorer's option texts turned into values, and one sweep with its ranking.
#include "app/explore_run.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/catalogue_options.h"
#include "app/estimate_options.h"
#include "app/explore_options.h"
#include "app/material_options.h"
#include "cli/command_line_text.h"
#include "cli/mains_options.h"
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

constexpr int kMaxThreads = 256;
// About 4 GB of kept designs at the most; a larger space is refused before it runs.
constexpr std::int64_t kMaxCandidates = 20'000'000;

std::optional<double> optionalNumber(std::string_view option, const std::string& text) {
    if (text.empty()) return std::nullopt;
    return parseExploreNumber(option, text);
}

int parseCount(std::string_view option, const std::string& text, int lowest, int highest) {
    return static_cast<int>(parseNumber(option, text, countRule(lowest, highest)));
}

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

}  // namespace

ExploreOptions toOptions(const ExploreTexts& t) {
    ExploreOptions options;
    SweepSpace& space = options.space;
    space.requirement.primaryVoltage = parseExploreNumber("--primary", t.primary);
    if (!(space.requirement.primaryVoltage > 0)) {
        throw std::invalid_argument("--primary: " +
                                    std::string(cliText("napeti musi byt vetsi nez 0")));
    }
    if (t.secondaries.size() > static_cast<std::size_t>(kMaxSecondaries)) {
        throw std::invalid_argument("--secondary: " +
                                    std::string(cliText("vice nez 7 sekundarnich vinuti")));
    }
    for (const std::string& text : t.secondaries) {
        const SecondaryRequirement secondary = parseSecondaryText("--secondary", text);
        if (!(secondary.voltage > 0) || !(secondary.current > 0)) {
            throw std::invalid_argument(
                "--secondary: " +
                filledIn(cliText("\"%s\": napeti i proud musi byt vetsi nez 0"), {text}));
        }
        space.requirement.secondaries[static_cast<std::size_t>(space.requirement.secondaryCount)] =
            secondary;
        ++space.requirement.secondaryCount;
    }
    if (!t.frequency.empty()) space.mains.mainsFrequency = parseMainsFrequency(t.frequency);
    if (!t.lossNumber.empty()) space.mains.lossNumber = parseLossNumber(t.lossNumber);
    options.materials = materialsOf(t.wires, t.steel, !t.lossNumber.empty());
    options.materials.applyTo(space.requirement);
    options.materials.applyTo(space.mains);
    space.requirement.strictLayers = t.strictLayers;
    if (!t.catalogue.empty() || !t.bobbin.empty()) {
        CatalogueChoice choice;
        if (!t.catalogue.empty()) takeCatalogue(choice, "--catalogue", t.catalogue);
        if (!t.bobbin.empty()) choice.bobbin = parseBobbinChoice("--bobbin", t.bobbin);
        if (!choice.isDefault()) {
            options.catalogue = chosenCatalogue(choice);
            space.requirement.cores = options.catalogue.get();
            options.catalogueNaming = CatalogueNaming{
                choice.catalogue->name, choice.catalogue->version, bobbinChoiceText(choice.bobbin)};
        }
    }
    if (!t.cores.empty()) space.cores = parseCoreList("--cores", t.cores, *space.requirement.cores);
    space.fluxDensity = t.fluxDensity.empty() ? defaultFluxDensities()
                                              : parseDecimalRange("--flux-density", t.fluxDensity);
    space.fluxDensity = clippedFluxDensities(space.fluxDensity);
    if (space.fluxDensity.count() == 0) {
        throw std::invalid_argument(
            "--flux-density: " +
            std::string(cliText("zadna hodnota v prijatem rozsahu 0 az 1.25 T")));
    }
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
    if (!(options.ambient < classTemperature(options.insulation))) {
        throw std::invalid_argument(
            "--ambient: " + filledIn(cliText("okoli %s stupnu C neni chladnejsi nez trida %s"),
                                     {t.ambient, t.insulationClass}));
    }
    options.filters.insulationRise = classTemperature(options.insulation) - options.ambient;
    const EstimateTexts estimate{t.estimate, t.buildingFactor, ""};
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
    const std::size_t x = t.plotSize.find('x');
    if (x == std::string::npos) {
        throw std::invalid_argument("--plot-size: " +
                                    filledIn(cliText("\"%s\" neni WIDTHxHEIGHT"), {t.plotSize}));
    }
    options.plotWidth = parseCount("--plot-size", t.plotSize.substr(0, x), 320, 8000);
    options.plotHeight = parseCount("--plot-size", t.plotSize.substr(x + 1), 240, 8000);
    return options;
}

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

std::int64_t candidateCount(const SweepSpace& space) {
    const std::int64_t perCore = space.fluxDensity.count() *
                                 (space.currentDensity ? space.currentDensity->count() : 46) *
                                 (space.interlayers == InterlayerChoice::Both ? 2 : 1);
    return perCore * static_cast<std::int64_t>(space.cores.size());
}

void sweepAndRank(ExploreSweep& result, const SweepProgress& progress) {
    ExploreOptions& options = result.options;
    SweepSpace& space = options.space;
    fillInDefaultCores(space);
    if (candidateCount(space) > kMaxCandidates) {
        throw std::invalid_argument(
            "--cores, --flux-density, --current-density: " +
            std::string(cliText("prostor ma vic nez 20000000 kandidatu; zuzte rozsah nebo "
                                "zvetste krok")));
    }
    const int threads = options.threads > 0
                            ? options.threads
                            : threadsForWork(candidateCount(space),
                                             static_cast<int>(std::thread::hardware_concurrency()));
    // Only the rows shown are kept, unless every design is: all rows (--top 0) or a plot of
    // them all.
    std::optional<ShownDesignsPlan> plan;
    if (options.top > 0 && !options.plotPath) {
        plan.emplace();
        plan->filters = options.filters;
        plan->key = options.sort;
        plan->paretoByCost = options.priced;
        plan->rows = options.rows;
        plan->shownRows = static_cast<std::size_t>(options.top);
        plan->cores = space.cores;
        std::sort(plan->cores.begin(), plan->cores.end());
    }
    result.sweep = sweepCandidates(space, threads, progress, nullptr, plan ? &*plan : nullptr);
    const SweepResult& sweep = result.sweep;
    if (sweep.requirementOutcome.status != PassStatus::Accepted) {
        throw std::invalid_argument(requirementRefusal(sweep.requirementOutcome.status));
    }
    if (result.sweep.shown) {
        result.ranking = result.sweep.shown->rank(result.sweep.accepted);
        return;
    }
    result.ranking = rankDesigns(result.sweep.accepted, options.filters, options.sort,
                                 options.priced, options.rows);
    if (result.ranking.designs.empty()) {
        result.ranking.coreMisses =
            nearestMissesByCore(result.sweep.accepted, options.filters, space.cores);
    }
}

std::string runExplore(const ExploreTexts& texts, ExploreFormat format) {
    ExploreSweep result;
    result.options = toOptions(texts);
    result.options.format = format;
    sweepAndRank(result);
    const ExploreRun run{result.options, result.sweep, result.ranking};
    std::ostringstream out;
    switch (format) {
        case ExploreFormat::Json:
            writeExploreJson(out, run);
            break;
        case ExploreFormat::Csv:
            writeExploreCsv(out, run);
            break;
        case ExploreFormat::Table:
            writeExploreTable(out, run);
            break;
    }
    return out.str();
}

}  // namespace trafo
