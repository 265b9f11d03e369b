// The trafo program: picks a front end, runs the flow, maps how it ended to the exit status.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/catalogue_command.h"
#include "app/design_command.h"
#include "app/dialogue_history.h"
#include "app/dialogue_materials.h"
#include "app/explore_command.h"
#include "app/frontend_module_loader.h"
#include "app/library_command.h"
#include "app/printout_command.h"
#include "app/report_printer_choice.h"
#include "app/serve_command.h"
#include "app/session_runner.h"
#include "app/settings.h"
#include "cli/command_line.h"
#include "cli/command_line_text.h"
#include "console/translation.h"
#include "frontends/headless/clock_text.h"
#include "frontends/headless/headless_frontend.h"
#include "frontends/headless/key_file.h"
#include "frontends/headless/snapshot_writer.h"

namespace trafo {
namespace {

const char* environmentVariable(const char* name) {
    return Environment::atStart().get(name);
}

// Runs the program on a front end with the report printer the printer's setting names; with
// --history, each design whose results page is reached goes into the library, and what failed
// is said once the front end is done.
SessionEnd runMainSession(Frontend& frontend, std::atomic<bool>& breakFlag,
                          const Settings& settings, const DialogueMaterials& materials,
                          const SessionFinish& finish, DialogueHistory* history) {
    const std::unique_ptr<SessionPrinter> reportPrinter = reportPrinterFor(settings.printerPath);
    SessionSetup setup{settings.printerPath, settings.mains, settings.printerTimeout,
                       reportPrinter.get()};
    if (const CoreCatalogue* cores = materials.coreCatalogue()) setup.cores = cores;
    if (const WireTable* wires = materials.wireTable()) setup.wires = wires;
    setup.reportMaterials = materials.reportMaterials();
    if (history) setup.resultsReached = [history](const Dialogue& d) { history->save(d); };
    return runSession(frontend, breakFlag, setup, finish);
}

std::unique_ptr<DialogueHistory> historyOf(const ProgramOptions& options) {
    if (!options.history) return nullptr;
    return std::make_unique<DialogueHistory>(libraryLocation(options.library));
}

// The history's faults after the run; a run that would end well ends with status 1.
int withHistoryFaults(int status, const DialogueHistory* history) {
    if (!history || history->faults().empty()) return status;
    for (const std::string& fault : history->faults())
        std::cerr << "trafo: --history: " << fault << "\n";
    return status == kExitNormal ? kExitRuntimeError : status;
}

int runHeadless(const ProgramOptions& options, const Settings& settings,
                const DialogueMaterials& materials) {
    std::vector<ScriptKey> keys;
    try {
        keys = parseKeyScript(readKeyFile(*options.keysFile));
    } catch (const KeyScriptError& error) {
        throw std::invalid_argument(
            filledIn(cliText("soubor klaves %s, %s"), {*options.keysFile, error.what()}));
    }
    LocalTime clock{1992, 3, 5, 10, 0, 0, 0};
    if (options.clock) {
        const auto parsed = parseClock(*options.clock);
        if (!parsed) {
            throw std::invalid_argument(
                filledIn(cliText("volba --clock chce \"YYYY-MM-DD HH:MM:SS.CC\", ne \"%s\""),
                         {*options.clock}));
        }
        clock = *parsed;
    }
    std::unique_ptr<SnapshotWriter> snapshots;
    if (options.screensFolder) {
        try {
            snapshots = std::make_unique<SnapshotWriter>(*options.screensFolder);
        } catch (const std::runtime_error& error) {
            throw std::invalid_argument(filledIn(cliText("volba --screens: %s"), {error.what()}));
        }
    }
    // Every snapshot gets a PNG rendering as well, with the built-in glyphs.
    if (snapshots) {
        const ScreenPngFunction toPng = screenPngFunction();
        snapshots->setExtraWriter(".png", [toPng](const Screen& screen) {
            std::string png;
            std::string failure;
            if (!toPng(screen, png, failure)) throw std::runtime_error(failure);
            return png;
        });
    }
    std::atomic<bool> breakFlag{false};
    HeadlessFrontend frontend(std::move(keys), clock, breakFlag, snapshots.get());
    const std::unique_ptr<DialogueHistory> history = historyOf(options);
    const SessionEnd end = runMainSession(
        frontend, breakFlag, settings, materials,
        [&](const Screen& screen, const ProgramOutcome& outcome) {
            frontend.finish(screen, "end " + endTextOf(outcome));
        },
        history.get());
    reportAfterwards(end, std::cerr);
    return withHistoryFaults(exitStatusOf(end.outcome), history.get());
}

// The terminal or the window: the front end is given back before the program's own line
// (a run-time error report) is written, so that line stays readable.
int runInteractive(const ProgramOptions& options, const Settings& settings,
                   const DialogueMaterials& materials) {
    std::atomic<bool> breakFlag{false};
    SessionEnd end;
    const std::unique_ptr<DialogueHistory> history = historyOf(options);
    {
        const std::unique_ptr<Frontend> frontend =
            options.window ? openWindow(breakFlag, settings.videoDriver) : openTerminal(breakFlag);
        end = runMainSession(*frontend, breakFlag, settings, materials, {}, history.get());
    }
    reportAfterwards(end, std::cerr);
    return withHistoryFaults(exitStatusOf(end.outcome), history.get());
}

// The interactive program (no subcommand); a fault in what its options name is a usage error.
int runInteractiveProgram(const ProgramOptions& options) {
    checkProgramOptions(options);
    try {
        const Settings settings = readSettings(options, Environment::atStart());
        const DialogueMaterials materials = dialogueMaterialsOf(options.catalogue, options.wires);
        if (options.keysFile) return runHeadless(options, settings, materials);
        return runInteractive(options, settings, materials);
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    } catch (const WindowUnavailable& error) {
        std::cerr << "trafo: " << error.what() << "\n";
        return kExitUsage;
    }
}

}  // namespace
}  // namespace trafo

// Each subcommand registers itself here (see app/command_line.h); the program-wide help,
// version and error handling are in runCommandLine.
int main(int argc, char** argv) {
    using namespace trafo;
    // The help is built in the language, so --lang is read before the parse.
    useLanguage(resolveLanguage(languageArgument(argc, argv), environmentVariable));
    const std::unique_ptr<CLI::App> program = makeProgramApp();
    ProgramOptions options;
    addProgramOptions(*program, options);
    const std::vector<Subcommand> subcommands = {
        addDesignCommand(*program), addPrintoutCommand(*program),  addExploreCommand(*program),
        addServeCommand(*program),  addCatalogueCommand(*program), addLibraryCommand(*program),
    };
    return runCommandLine(
        *program, subcommands, [&options] { return runInteractiveProgram(options); }, argc, argv);
}
