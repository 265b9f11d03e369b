// `trafo explore`: the options, the sweep, the ranking and the output.
#include "app/explore_command.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/command_line_text.h"
#include "app/documents_module_loader.h"
#include "app/explore_options.h"
#include "app/explore_plot.h"
#include "app/explore_report.h"
#include "app/mains_options.h"
#include "app/progress_bar.h"
#include "explore/candidate_sweep.h"
#include "explore/ranking.h"

namespace trafo {

namespace {

constexpr int kExitFailure = 1;
constexpr int kMaxThreads = 256;
// About 4 GB of kept designs at the most; a larger space is refused before it runs.
constexpr std::int64_t kMaxCandidates = 20'000'000;

// The option texts as typed; turned into values after parsing, so that every message names
// its option the same way.
struct ExploreTexts {
    std::string primary;
    std::vector<std::string> secondaries;
    std::string cores;
    std::string fluxDensity;
    std::string currentDensity;
    std::string interlayers = "yes";
    std::string mainsTolerance = "10";
    std::string copperPrice;
    std::string ironPrice;
    std::string sort = "efficiency";
    std::string maxTemperatureRise;
    std::string maxHighMainsTemperatureRise;
    std::string minEfficiency;
    std::string minReserve;
    std::string top = "10";
    std::string threads;
    std::string plot;
    std::string plotSize = "900x600";
    std::string sheet;
    std::string frequency;
    std::string lossNumber;
    bool json = false;
    bool csv = false;
};

void addOptions(CLI::App& command, ExploreTexts& t) {
    command.add_option("--primary", t.primary, cliText("Napeti primaru ve V"))->required();
    command
        .add_option("--secondary", t.secondaries,
                    cliText("Sekundarni vinuti: napeti ve V, proud v A (U,I); nejvys 7"))
        ->required()
        ->allow_extra_args(false);
    command.add_option("--cores", t.cores,
                       cliText("Cisla jader, napr. 12-20,33 (vychozi: kazde jadro dimenzovane pro "
                               "vykon a dve pod nim)"));
    command.add_option("--flux-density", t.fluxDensity,
                       cliText("Magneticke indukce v T, FROM:TO:STEP (vychozi 0.50:1.25:0.01)"));
    command.add_option(
        "--current-density", t.currentDensity,
        cliText(
            "Proudove hustoty v A/mm2, FROM:TO:STEP (vychozi: od doporuceni jadra do 5 po 0.1)"));
    command.add_option("--interlayers", t.interlayers,
                       cliText("yes, no nebo both: s prokladem, bez nej, oboji (vychozi yes)"));
    command.add_option("--mains-tolerance", t.mainsTolerance,
                       cliText("Tolerance site v procentech pro cisla pri vysokem a nizkem napeti "
                               "site; 0 vypne (vychozi 10)"));
    command.add_option("--copper-price", t.copperPrice, cliText("Cena medi za kg"));
    command.add_option("--iron-price", t.ironPrice, cliText("Cena jadra za kg"));
    command.add_option("--sort", t.sort,
                       cliText("efficiency, temperature, mass, cost nebo loss: ucinnost, otepleni, "
                               "hmotnost, cena, ztraty (vychozi efficiency)"));
    command.add_option("--max-temperature-rise", t.maxTemperatureRise,
                       cliText("Nejvyssi otepleni v K"));
    command.add_option("--max-high-mains-temperature-rise", t.maxHighMainsTemperatureRise,
                       cliText("Nejvyssi otepleni pri vysokem napeti site v K"));
    command.add_option("--min-efficiency", t.minEfficiency, cliText("Nejnizsi ucinnost v %"));
    command.add_option("--min-reserve", t.minReserve, cliText("Nejmensi rezerva vysky okna v %"));
    command.add_option("--top", t.top, cliText("Kolik navrhu ukazat; 0 vsechny (vychozi 10)"));
    command.add_option("--threads", t.threads,
                       cliText("Pocet vlaken (vychozi: kazde jadro pocitace)"));
    command.add_flag("--json", t.json, cliText("Vypsat JSON"));
    command.add_flag("--csv", t.csv, cliText("Vypsat CSV"));
    command.add_option(
        "--plot", t.plot,
        cliText("Graf ucinnosti proti hmotnosti (nebo cene) do FILE.svg, .png nebo .pdf"));
    command.add_option("--plot-size", t.plotSize,
                       cliText("Velikost grafu v pixelech, WIDTHxHEIGHT (vychozi 900x600)"));
    command.add_option("--sheet", t.sheet,
                       cliText("Zapise take list vinuti nejlepsiho navrhu do FILE.pdf"));
    command.add_option("--frequency", t.frequency,
                       cliText("Sitovy kmitocet v Hz, 50 nebo 60 (vychozi 50)"));
    command.add_option("--loss-number", t.lossNumber,
                       cliText("Ztratove cislo plechu ve W/kg (vychozi 2.6)"));
}

std::optional<double> optionalNumber(std::string_view option, const std::string& text) {
    if (text.empty()) return std::nullopt;
    return parseExploreNumber(option, text);
}

int parseCount(std::string_view option, const std::string& text, int lowest, int highest) {
    const double value = parseExploreNumber(option, text);
    // The range first: a value outside int cannot be converted.
    if (!(value >= lowest && value <= highest) ||
        value != static_cast<double>(static_cast<int>(value))) {
        throw std::invalid_argument(
            std::string(option) + ": " +
            filledIn(cliText("\"%s\" neni cele cislo od %s do %s"),
                     {text, std::to_string(lowest), std::to_string(highest)}));
    }
    return static_cast<int>(value);
}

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
    if (!t.cores.empty()) space.cores = parseCoreList("--cores", t.cores);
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
    if (!t.sheet.empty()) options.sheetPath = t.sheet;
    const std::size_t x = t.plotSize.find('x');
    if (x == std::string::npos) {
        throw std::invalid_argument("--plot-size: " +
                                    filledIn(cliText("\"%s\" neni WIDTHxHEIGHT"), {t.plotSize}));
    }
    options.plotWidth = parseCount("--plot-size", t.plotSize.substr(0, x), 320, 8000);
    options.plotHeight = parseCount("--plot-size", t.plotSize.substr(x + 1), 240, 8000);
    return options;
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

// The best design's record from the same pass the sweep ran, and its winding sheet.
int writeBestDesignSheet(const ExploreRun& run, const std::string& path, std::ostream& err) {
    if (run.ranking.designs.empty()) {
        err << "trafo explore: --sheet: no winding sheet, no design kept\n";
        return kExitFailure;
    }
    DesignRecord record;
    initialiseRecord(record, run.options.space.mains);
    runDesignPass(record, run.options.space.requirement, answersOf(run.ranking.designs.front()));
    try {
        documentsModule().writeWindingSheet(record, path);
    } catch (const std::system_error& error) {
        err << "trafo explore: --sheet: cannot write " << error.what() << "\n";
        return kExitFailure;
    } catch (const std::runtime_error& error) {
        err << "trafo explore: --sheet: " << error.what() << "\n";
        return kExitFailure;
    }
    return kExitNormal;
}

int explore(const ExploreTexts& texts, std::ostream& out, std::ostream& err) {
    ExploreOptions options = toOptions(texts);
    SweepSpace& space = options.space;
    if (space.cores.empty()) {
        // The power decides the default cores; the pass's own rounding gives it.
        DesignRecord record;
        initialiseRecord(record, space.mains);
        const PassOutcome outcome = runCheckedDesignSteps(
            record, space.requirement, {}, DesignStep::Requirement, DesignStep::SecondaryPower);
        if (outcome.status != PassStatus::Accepted) {
            throw std::invalid_argument(requirementRefusal(outcome.status));
        }
        space.cores = defaultCores(record.secondaryPower);
    }
    const std::int64_t perCore = space.fluxDensity.count() *
                                 (space.currentDensity ? space.currentDensity->count() : 46) *
                                 (space.interlayers == InterlayerChoice::Both ? 2 : 1);
    if (perCore * static_cast<std::int64_t>(space.cores.size()) > kMaxCandidates) {
        throw std::invalid_argument(
            "--cores, --flux-density, --current-density: " +
            std::string(cliText("prostor ma vic nez 20000000 kandidatu; zuzte rozsah nebo "
                                "zvetste krok")));
    }
    const int threads = options.threads > 0
                            ? options.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    ProgressBar bar(err, &err == &std::cerr && standardErrorIsTerminal());
    const SweepResult sweep = sweepCandidates(
        space, threads, [&bar](std::int64_t done, std::int64_t total) { bar.update(done, total); });
    bar.finish();
    if (sweep.requirementOutcome.status != PassStatus::Accepted) {
        throw std::invalid_argument(requirementRefusal(sweep.requirementOutcome.status));
    }
    const Ranking ranking =
        rankDesigns(sweep.accepted, options.filters, options.sort, options.priced);
    const ExploreRun run{options, sweep, ranking};
    switch (options.format) {
        case ExploreFormat::Json:
            writeExploreJson(out, run);
            break;
        case ExploreFormat::Csv:
            writeExploreCsv(out, run);
            if (ranking.designs.empty())
                err << cliText("trafo explore: zadny navrh nezustal") << "\n";
            break;
        case ExploreFormat::Table:
            writeExploreTable(out, run);
            break;
    }
    if (options.plotPath) {
        try {
            writeExplorePlot(run, *options.plotPath);
        } catch (const std::runtime_error& error) {
            err << "trafo explore: " << error.what() << "\n";
            return kExitFailure;
        }
    }
    if (options.sheetPath) return writeBestDesignSheet(run, *options.sheetPath, err);
    return kExitNormal;
}

// A bad value found after parsing is a usage error like one CLI11 finds.
int runChecked(const ExploreTexts& texts) {
    try {
        return explore(texts, std::cout, std::cerr);
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }
}

}  // namespace

Subcommand addExploreCommand(CLI::App& program) {
    CLI::App& command = *program.add_subcommand(
        "explore", cliText("prohleda kazde jadro, magnetickou indukci a proudovou hustotu pro\n"
                           "pozadavek pruchodem navrhu jako v dialogu; necha navrhy, ktere\n"
                           "dialog prijme, seradi je a ukaze nejlepsi jako tabulku, JSON nebo\n"
                           "CSV a jako graf. Navratovy kod 0, i kdyz zadny navrh nezustane."));
    auto texts = std::make_shared<ExploreTexts>();
    addOptions(command, *texts);
    setSynopsis(command,
                {"trafo explore --primary V --secondary U,I ... [--cores LIST] "
                 "[--flux-density FROM:TO:STEP] [--current-density FROM:TO:STEP] "
                 "[--interlayers yes|no|both] [--mains-tolerance PCT] [--copper-price P] "
                 "[--iron-price P] [--sort KEY] [--top N] [--max-temperature-rise K] "
                 "[--max-high-mains-temperature-rise K] [--min-efficiency PCT] "
                 "[--min-reserve PCT] [--threads N] [--json | --csv] [--plot FILE] "
                 "[--plot-size WxH] [--sheet FILE.pdf] [--frequency 50|60] [--loss-number W/KG]"});
    setExamples(command,
                {"trafo explore --primary 230 --secondary 12,1",
                 "trafo explore --primary 230 --secondary 12,1 --sort mass "
                 "--max-temperature-rise 40 --min-reserve 10 --top 5",
                 "trafo explore --primary 230 --secondary 12,1 --cores 12-20 --interlayers both "
                 "--copper-price 12 --iron-price 3 --csv --plot designs.svg"});
    return Subcommand{&command, [texts] { return runChecked(*texts); }};
}

}  // namespace trafo
