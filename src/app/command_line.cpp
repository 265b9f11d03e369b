// Parsing the interactive program's command line.
#include "app/command_line.h"

#include <stdexcept>

#include "app/mains_options.h"
#include "console/translation.h"

namespace trafo {

const char* const kUsage =
    N_("usage: trafo [--window] [--printer PATH] [--frequency 50|60] [--loss-number W/KG]\n"
       "             [--primary-voltage V] [--lang cs|en]\n"
       "       trafo --keys FILE|- [--screens DIR] [--clock \"YYYY-MM-DD HH:MM:SS.CC\"] "
       "[--printer PATH] [--lang cs|en]\n"
       "       trafo design --primary V --secondary U,I ... --core K --flux-density B\n"
       "                    --current-density J [--no-interlayers]\n");

// Walks the arguments once, left to right, and checks combinations only after the loop, so the
// order of options does not matter. A repeated option with a value keeps the last one.
ProgramOptions parseProgramOptions(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Steps the loop's own index through the reference capture, so the value is consumed and
        // not read again as an option. It takes the next argument as it stands, even one that
        // starts with "--".
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument("option " + option + " needs a value");
            }
            return arguments[++i];
        };
        if (option == "--window") {
            options.window = true;
        } else if (option == "--keys") {
            options.keysFile = value();
        } else if (option == "--screens") {
            options.screensFolder = value();
        } else if (option == "--clock") {
            options.clock = value();
        } else if (option == "--printer") {
            options.printer = value();
        } else if (option == "--frequency") {
            options.mains.mainsFrequency = parseMainsFrequency(value());
        } else if (option == "--loss-number") {
            options.mains.lossNumber = parseLossNumber(value());
        } else if (option == "--primary-voltage") {
            options.mains.primaryVoltage = parsePrimaryVoltage(value());
        } else if (option == "--lang") {
            options.language = value();
        } else if (option == "--help" || option == "-h") {
            // Help does not end the parsing: an unknown option after it still throws.
            options.help = true;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    // Screens and clock serve only a run driven by a key file. With both given and no --keys, the
    // message names --screens.
    if (!options.keysFile && (options.screensFolder || options.clock)) {
        throw std::invalid_argument(std::string("option ") +
                                    (options.screensFolder ? "--screens" : "--clock") +
                                    " needs --keys");
    }
    // A run takes its keys either from the window or from the key file, so both together are
    // refused.
    if (options.window && options.keysFile) {
        throw std::invalid_argument("option --window cannot be combined with --keys");
    }
    return options;
}

}  // namespace trafo
