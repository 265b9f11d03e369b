// `trafo printout`: its options; the work is done by the documents module.
#include "app/printout_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "app/documents_module_loader.h"
#include "cli/command_line_text.h"
#include "cli/number_parser.h"
#include "render/document_format.h"

namespace trafo {

namespace {

const NumberRule kDotsPerInchRule{
    .notANumber = CLI_N_("\"%s\" neni cislo"),
    .lowest = NumberBound{10, true, CLI_N_("\"%s\" neni cislo od %s do %s")},
    .highest = NumberBound{1200, true, CLI_N_("\"%s\" neni cislo od %s do %s")},
};

OptionRow textRow(OptionSpec spec, std::function<void(const std::string&)> take,
                  std::string shownDefault = {}) {
    OptionRow row;
    row.spec = spec;
    row.take = std::move(take);
    row.shownDefault = std::move(shownDefault);
    return row;
}

}  // namespace

OptionTable printoutOptionTable(PrintoutOptions& options) {
    OptionRow input =
        textRow({"input", "IN.prn|-", "the printer stream, - for standard input", "IN.prn|-"},
                [&options](const std::string& text) { options.input = text; });
    input.required = true;
    return {
        input,
        textRow({"-o,--output", "OUT.pdf|OUT.png|OUT.txt",
                 "OUT.pdf, OUT.png or OUT.txt (default: text on standard output)",
                 "[-o OUT.pdf|OUT.png|OUT.txt]"},
                [&options](const std::string& text) { options.output = text; }),
        textRow(
            {"--format", "pdf|png|txt", "pdf, png or txt (default: by the output's name, else txt)",
             "[--format pdf|png|txt]"},
            [&options](const std::string& text) {
                if (!render::documentFormatNamed(text)) {
                    throw std::invalid_argument(
                        "--format: " + filledIn(cliText("\"%s\" neni pdf, png ani txt"), {text}));
                }
                options.format = text;
            }),
        textRow(
            {"--paper", "fanfold|letter|a4", "paper size", "[--paper fanfold|letter|a4]"},
            [&options](const std::string& text) {
                if (text != "fanfold" && text != "letter" && text != "a4") {
                    throw std::invalid_argument(
                        "--paper: " +
                        filledIn(cliText("\"%s\" neni fanfold, letter ani a4"), {text}));
                }
                options.paper = text;
            },
            options.paper),
        textRow(
            {"--dpi", "N", "resolution of a PNG", "[--dpi N]"},
            [&options](const std::string& text) {
                options.dotsPerInch = parseNumber("--dpi", text, kDotsPerInchRule);
            },
            "150"),
    };
}

void registerPrintoutOptions(CLI::App& command, PrintoutOptions& options) {
    addOptionTable(command, printoutOptionTable(options));
}

Subcommand addPrintoutCommand(CLI::App& program) {
    auto options = std::make_shared<PrintoutOptions>();
    CLI::App& command =
        *program.add_subcommand("printout",
                                "converts a saved printer stream into a PDF, a PNG or text: every\n"
                                "report in it, each where the printer would have put it.");
    setSynopsis(command, {synopsisLine("trafo printout", printoutOptionTable(*options))});
    setExamples(command, {"trafo printout trafo.prn -o report.pdf",
                          "trafo printout trafo.prn --paper a4 -o report.png --dpi 200",
                          "trafo printout - < trafo.prn"});
    return Subcommand{&command,
                      [options] {
                          return documentsModule().runPrintout(*options, std::cin, std::cout,
                                                               std::cerr);
                      },
                      [&command, options] { registerPrintoutOptions(command, *options); }};
}

}  // namespace trafo
