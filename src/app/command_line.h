// The command line of the interactive program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/design_record.h"

namespace trafo {

struct ProgramOptions {
    bool window = false;
    std::optional<std::string> keysFile;  // "-" reads the keys from standard input
    std::optional<std::string> screensFolder;
    std::optional<std::string> clock;
    std::optional<std::string> printer;
    MainsSettings mains;
    std::optional<std::string> language;  // --lang: cs or en, any other gives Czech
    bool help = false;
};

// Throws std::invalid_argument with a message that names the option.
ProgramOptions parseProgramOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace trafo
