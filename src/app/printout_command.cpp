// `trafo printout`: its options; the work is done by trafo-pages where it can draw the
// document, by the documents module otherwise.
#include "app/printout_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "app/documents_module_loader.h"
#include "app/pages_program_run.h"
#include "cli/command_line_text.h"
#include "cli/number_parser.h"
#include "render/document_format.h"
#include "render/printer_face_files.h"

namespace trafo {

namespace {

// Both bounds carry the same sentence, so a value off either end is told the whole range, 10 to
// 1200.
const NumberRule kDotsPerInchRule{
    .notANumber = CLI_N_("\"%s\" neni cislo"),
    .lowest = NumberBound{10, true, CLI_N_("\"%s\" neni cislo od %s do %s")},
    .highest = NumberBound{1200, true, CLI_N_("\"%s\" neni cislo od %s do %s")},
};

// A row for an option with one value. `shownDefault` is only a text for display; the value used
// when the option is absent is the one already in PrintoutOptions.
OptionRow textRow(OptionSpec spec, std::function<void(const std::string&)> take,
                  std::string shownDefault = {}) {
    OptionRow row;
    row.spec = spec;
    row.take = std::move(take);
    row.shownDefault = std::move(shownDefault);
    return row;
}

// Text, and PDF where its pages can be drawn from the printer's faces: what trafo-pages makes
// exactly as the documents module would. A bad format is the documents module's to report, as
// any other.
bool madeByThePagesProgram(const PrintoutOptions& options) {
    // Text stands when there is neither a format nor a named output, that is for standard output,
    // given as "-" or left out.
    std::optional<render::DocumentFormat> format = render::DocumentFormat::Text;
    // --format goes before the output's name: "--format txt -o report.pdf" is taken as text.
    if (!options.format.empty()) {
        format = render::documentFormatNamed(options.format);
    } else if (!options.output.empty() && options.output != "-") {
        format = render::documentFormatForPath(options.output);
    }
    // No format means a name that was not recognised; that and PNG go to the documents module.
    if (!format || *format == render::DocumentFormat::Png) return false;
    // The printer's face files are asked about only for PDF, as text needs none of them.
    return *format == render::DocumentFormat::Text || render::printerFaceFilesUsable();
}

int runPrintout(const PrintoutOptions& options) {
    // This call does not come back: either trafo-pages takes over the process, or
    // ModuleUnavailable goes up to the caller. The documents module is not tried as a substitute
    // for a trafo-pages that is missing.
    if (madeByThePagesProgram(options)) runInPagesProgram(options);
    return documentsModule().runPrintout(options, std::cin, std::cout, std::cerr);
}

}  // namespace

// The rows hold references to `options`, which must outlive the table and whatever is registered
// from it. The default shown for --paper is read from `options` while the table is built, so build
// it before any option is taken.
OptionTable printoutOptionTable(PrintoutOptions& options) {
    OptionRow input =
        textRow({"input", "IN.prn|-", CLI_N_("tiskovy proud, - pro standardni vstup"), "IN.prn|-"},
                [&options](const std::string& text) { options.input = text; });
    input.required = true;
    return {
        input,
        textRow({"-o,--output", "OUT.pdf|OUT.png|OUT.txt",
                 CLI_N_("OUT.pdf, OUT.png nebo OUT.txt (vychozi: text na standardni vystup)"),
                 "[-o OUT.pdf|OUT.png|OUT.txt]"},
                [&options](const std::string& text) { options.output = text; }),
        textRow({"--format", "pdf|png|txt",
                 CLI_N_("pdf, png nebo txt (vychozi: podle jmena vystupu, jinak txt)"),
                 "[--format pdf|png|txt]"},
                [&options](const std::string& text) {
                    // The name is checked here but kept as typed; madeByThePagesProgram looks it
                    // up again.
                    if (!render::documentFormatNamed(text)) {
                        throw std::invalid_argument(
                            "--format: " +
                            filledIn(cliText("\"%s\" neni pdf, png ani txt"), {text}));
                    }
                    options.format = text;
                }),
        textRow(
            {"--paper", "fanfold|letter|a4", CLI_N_("format papiru"),
             "[--paper fanfold|letter|a4]"},
            [&options](const std::string& text) {
                // The match is exact, so "A4" is refused.
                if (text != "fanfold" && text != "letter" && text != "a4") {
                    throw std::invalid_argument(
                        "--paper: " +
                        filledIn(cliText("\"%s\" neni fanfold, letter ani a4"), {text}));
                }
                options.paper = text;
            },
            options.paper),
        textRow(
            {"--dpi", "N", CLI_N_("rozliseni PNG"), "[--dpi N]"},
            [&options](const std::string& text) {
                // The "150" shown as the default below is written by hand, apart from the value in
                // PrintoutOptions; the two have to be changed together.
                options.dotsPerInch = parseNumber("--dpi", text, kDotsPerInchRule);
            },
            "150"),
    };
}

void registerPrintoutOptions(CLI::App& command, PrintoutOptions& options) {
    addOptionTable(command, printoutOptionTable(options));
}

Subcommand addPrintoutCommand(CLI::App& program) {
    // Shared, because the functions returned below run after this one has returned and must see
    // the same options: the one fills them, the other reads them.
    auto options = std::make_shared<PrintoutOptions>();
    CLI::App& command = *program.add_subcommand(
        "printout", cliText("prevede ulozeny tiskovy proud na PDF, PNG nebo text: kazdou\n"
                            "sestavu v nem, kazdou tam, kam by ji dala tiskarna."));
    // This table serves only to make the synopsis line; the options themselves are added when
    // registerPrintoutOptions is called through the Subcommand.
    setSynopsis(command, {synopsisLine("trafo printout", printoutOptionTable(*options))});
    setExamples(command, {"trafo printout trafo.prn -o report.pdf",
                          "trafo printout trafo.prn --paper a4 -o report.png --dpi 200",
                          "trafo printout - < trafo.prn"});
    // `command` is captured by reference, which holds as long as `program`, the owner of its
    // subcommands, is alive.
    return Subcommand{&command, [options] { return runPrintout(*options); },
                      [&command, options] { registerPrintoutOptions(command, *options); }};
}

}  // namespace trafo
