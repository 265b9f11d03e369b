// `trafo explore`: the options, the sweep, the ranking and the output.
#include "app/explore_command.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/documents_module_loader.h"
#include "app/explore_options.h"
#include "app/explore_run.h"
#include "cli/command_line_text.h"
#include "cli/mains_options.h"
#include "cli/progress_bar.h"
#include "explore/candidate_sweep.h"
#include "explore/ranking.h"
#include "explore_output/explore_plot.h"
#include "explore_output/explore_report.h"

namespace trafo {

namespace {

constexpr int kExitFailure = 1;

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
    // Taken as typed and read with the rest, so that the messages come in the same order.
    command.add_option(kFrequencyOption.name, t.frequency, cliText(kFrequencyOption.help))
        ->type_name(kFrequencyOption.valueType);
    command.add_option(kLossNumberOption.name, t.lossNumber, cliText(kLossNumberOption.help))
        ->type_name(kLossNumberOption.valueType);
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
    ExploreSweep result;
    result.options = toOptions(texts);
    ProgressBar bar(err, &err == &std::cerr && standardErrorIsTerminal());
    sweepAndRank(result,
                 [&bar](std::int64_t done, std::int64_t total) { bar.update(done, total); });
    bar.finish();
    const ExploreOptions& options = result.options;
    const SweepResult& sweep = result.sweep;
    const Ranking& ranking = result.ranking;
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
            documentsModule().writePlot(explorePlotSpec(run), *options.plotPath);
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
