// `trafo printout`: its options; the work is done by the documents module.
#include "app/printout_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/documents_module_loader.h"

namespace trafo {

void registerPrintoutOptions(CLI::App& command, PrintoutOptions& options) {
    command.add_option("input", options.input, "the printer stream, - for standard input")
        ->required();
    command.add_option("-o,--output", options.output,
                       "OUT.pdf, OUT.png or OUT.txt (default: text on standard output)");
    command
        .add_option("--format", options.format,
                    "pdf, png or txt (default: by the output's name, else txt)")
        ->check(CLI::IsMember({"pdf", "png", "txt", "text"}, CLI::ignore_case));
    command.add_option("--paper", options.paper, "paper size")
        ->check(CLI::IsMember({"fanfold", "letter", "a4"}))
        ->capture_default_str();
    command.add_option("--dpi", options.dotsPerInch, "resolution of a PNG")
        ->check(CLI::Range(10.0, 1200.0))
        ->capture_default_str();
}

Subcommand addPrintoutCommand(CLI::App& program) {
    auto options = std::make_shared<PrintoutOptions>();
    CLI::App& command =
        *program.add_subcommand("printout",
                                "converts a saved printer stream into a PDF, a PNG or text: every\n"
                                "report in it, each where the printer would have put it.");
    registerPrintoutOptions(command, *options);
    setSynopsis(command, {"trafo printout IN.prn|- [-o OUT.pdf|OUT.png|OUT.txt] "
                          "[--format pdf|png|txt] [--paper fanfold|letter|a4] [--dpi N]"});
    setExamples(command, {"trafo printout trafo.prn -o report.pdf",
                          "trafo printout trafo.prn --paper a4 -o report.png --dpi 200",
                          "trafo printout - < trafo.prn"});
    return Subcommand{&command, [options] {
                          return documentsModule().runPrintout(*options, std::cin, std::cout,
                                                               std::cerr);
                      }};
}

}  // namespace trafo
