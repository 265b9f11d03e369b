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
#include "app/estimate_sheet_lines.h"
#include "app/explore_option_table.h"
#include "app/explore_options.h"
#include "app/explore_run.h"
#include "app/explore_save.h"
#include "app/explored_sheet.h"
#include "app/sheet_materials.h"
#include "app/winding_leads_text.h"
#include "cli/command_line_text.h"
#include "cli/mains_options.h"
#include "cli/progress_bar.h"
#include "dc_design/dc_output_design.h"
#include "explore/candidate_sweep.h"
#include "explore/ranking.h"
#include "explore_output/explore_plot.h"
#include "explore_output/explore_report.h"

namespace trafo {

namespace {

// Carries a search for transformer designs from the typed options to its output. Parsing fills
// shared texts; after it the save options are checked, the texts are converted, and the sweep and
// ranking run. The result is written first, then the plot, the saved designs and the winding
// sheet, each if asked for. The first of these that fails ends the run with status 1, with the
// table already written.
constexpr int kExitFailure = 1;

// The best design's record from the same pass the sweep ran, and its winding sheet; with DC
// outputs the design as simulated and corrected, and with them or with taps or halves the
// block of the leads.
int writeBestDesignSheet(const ExploreTexts& texts, const ExploreSweep& result,
                         const ExploreRun& run, const std::string& path, std::ostream& err) {
    // Both lists are tested because the two branches below call front() on different ones, which
    // is undefined on an empty vector.
    if (run.ranking.designs.empty() || run.ranking.rows.empty()) {
        err << "trafo explore: --sheet: " << cliText("zadny navijeci list, zadny navrh nezustal")
            << "\n";
        return kExitFailure;
    }
    DesignRecord record;
    initialiseRecord(record, run.options.space.mains);
    std::vector<DcOutputDesign> outputs;
    WindingForms forms = run.options.space.requirement.forms;
    if (result.dc.outputs.empty()) {
        runDesignPass(record, run.options.space.requirement,
                      answersOf(run.ranking.designs.front()));
    } else {
        // The first row's design, the one simulated first and shown first.
        const DcDesign design = designWithDcOutputs(
            record, result.asked, answersOf(*run.ranking.rows.front().design), result.dc);
        outputs = design.outputs;
        // The DC design brings its own forms, so the leads are described from these and not from
        // the requirement.
        forms = design.forms;
    }
    const std::vector<double> taps = primaryTapsBelowFinish(texts);
    try {
        render::WindingSheetOptions sheet = exploredSheetOptions(run.options, record);
        if (forms.any() || !outputs.empty())
            sheet.leads = windingLeadLines(record, forms, taps, outputs);
        // The documents module is opened only here or for a plot, so a run asking for neither
        // works without it.
        documentsModule().writeWindingSheet(record, sheet, path);
    } catch (const std::system_error& error) {
        err << "trafo explore: --sheet: " << filledIn(cliText("nelze zapsat %s"), {error.what()})
            << "\n";
        return kExitFailure;
    } catch (const std::runtime_error& error) {
        err << "trafo explore: --sheet: " << error.what() << "\n";
        return kExitFailure;
    }
    return kExitNormal;
}

int explore(const ExploreTexts& texts, const ExploreSave& save, std::ostream& out,
            std::ostream& err) {
    ExploreSweep result;
    // The texts are converted before the sweep and before anything goes to out, so a value refused
    // here leaves no partial output.
    result.options = toOptions(texts);
    result.dc = dcRequirementOf(texts);
    // The flag is true only if err is std::cerr itself and standard error is a terminal; a caller
    // passing another stream gets false.
    ProgressBar bar(err, &err == &std::cerr && standardErrorIsTerminal());
    sweepAndRank(result,
                 [&bar](std::int64_t done, std::int64_t total) { bar.update(done, total); });
    bar.finish();
    const ExploreOptions& options = result.options;
    const Ranking& ranking = result.ranking;
    // Taken after sweepAndRank, because the output, the plot and the sheet all read the ranking
    // through it.
    const ExploreRun run = result.run();
    writeExplore(out, run, options.format);
    // The table says it in its own lines; a CSV has only its header then.
    if (options.format == ExploreFormat::Csv && ranking.designs.empty())
        err << cliText("trafo explore: zadny navrh nezustal") << "\n";
    // Only std::runtime_error is caught. A std::invalid_argument is a logic_error, so it passes on
    // to runChecked and becomes a usage error.
    if (options.plotPath) {
        try {
            documentsModule().writePlot(explorePlotSpec(run), *options.plotPath);
        } catch (const std::runtime_error& error) {
            err << "trafo explore: " << error.what() << "\n";
            return kExitFailure;
        }
    }
    // A failed save returns before the sheet is tried, so no sheet is written then.
    if (saveTopDesigns(save, run, err) != 0) return kExitFailure;
    if (options.sheetPath) return writeBestDesignSheet(texts, result, run, *options.sheetPath, err);
    return kExitNormal;
}

// A bad value found after parsing is a usage error like one CLI11 finds.
int runChecked(const ExploreTexts& texts, ExploreSave& save) {
    // This check stands outside the try, so an exception from it leaves runChecked unchanged.
    checkExploreSave(save, texts);
    try {
        return explore(texts, save, std::cout, std::cerr);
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
    // The option rows hold references into these texts, and both closures below share ownership,
    // so the strings live from the parsing until the run reads them.
    auto texts = std::make_shared<ExploreTexts>();
    setSynopsis(command, {synopsisLine("trafo explore", exploreOptionTable(*texts))});
    setExamples(command,
                {"trafo explore --primary 230 --secondary 12,1",
                 "trafo explore --primary 230 --secondary 12,1 --sort mass "
                 "--max-temperature-rise 40 --min-reserve 10 --top 5",
                 "trafo explore --primary 230 --secondary 12,1 --cores 12-20 --interlayers both "
                 "--copper-price 12 --iron-price 3 --csv --plot designs.svg"},
                cliText(kSteelGradeTable));
    auto save = std::make_shared<ExploreSave>();
    // The first closure runs the command and the second registers its options; both work on the
    // same texts and save objects, which is how parsed values reach the run.
    return Subcommand{&command, [texts, save] { return runChecked(*texts, *save); },
                      [&command, texts, save] {
                          // The table is built a second time here, over the same texts as the one
                          // for the synopsis. The save rows are appended only to this one, so the
                          // synopsis does not draw on them.
                          OptionTable table = exploreOptionTable(*texts);
                          for (OptionRow& row : exploreSaveRows(*save))
                              table.push_back(std::move(row));
                          addOptionTable(command, table);
                      }};
}

}  // namespace trafo
