// `trafo catalogue --check FILE`.
#include "app/catalogue_check_command.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "catalogue/catalogue_files.h"
#include "cli/option_table.h"
#include "console/free_text.h"

namespace trafo {

Subcommand addCatalogueCheckCommand(CLI::App& program) {
    // Shared by the two lambdas below, which outlive this function: the option's callback fills
    // the string and the run function prints it.
    auto summary = std::make_shared<std::string>();
    CLI::App& command = *program.add_subcommand(
        "catalogue", cliText("katalogy jader a tabulky dratu; --check FILE precte soubor jako\n"
                             "--catalogue nebo --wires a rekne, co obsahuje"));
    OptionRow check;
    check.spec = {"--check", "FILE",
                  CLI_N_("precte katalog jader nebo dratu ze souboru JSON nebo CSV a rekne, co "
                         "obsahuje, nebo proc ho odmita (soubor, radek a pole)"),
                  "--check FILE"};
    check.required = true;
    // The whole check happens while the option is taken. Its text goes to a local stream first and
    // reaches the summary only when the check has returned, so a refused file leaves nothing to
    // print.
    check.take = [summary](const std::string& path) {
        std::ostringstream out;
        try {
            checkCatalogueFile(path, out);
        } catch (const CatalogueFileError& error) {
            // The reader's own error becomes std::invalid_argument, with the option's name put
            // before its message.
            throw std::invalid_argument(std::string("--check: ") + error.what());
        }
        *summary = out.str();
    };
    const OptionTable table{check};
    addOptionTable(command, table);
    setSynopsis(command, {synopsisLine("trafo catalogue", table)});
    return Subcommand{&command, [summary] {
                          std::cout << *summary;
                          return 0;
                      }};
}

}  // namespace trafo
