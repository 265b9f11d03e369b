// `trafo library save|list|show|diff|edit|export|import|remove`: the design library from the
// command line, and the --save of `trafo design`.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/option_table.h"
#include "design/design_pass.h"
#include "design/design_record.h"
#include "library/asked_design.h"

namespace trafo {

Subcommand addLibraryCommand(CLI::App& program);

// What another command needs to save its design: --save NAME, --replace, --library PATH.
struct LibrarySave {
    std::optional<std::string> name;
    bool replace = false;
    std::optional<std::string> library;
};
OptionTable librarySaveRows(LibrarySave& save);

// Saves a design computed from `asked`, whose answer is `answer` as `trafo design` printed it;
// a fault is reported on standard error after `command`, and is status 1; else 0.
int saveComputedDesign(const char* command, const LibrarySave& save, const AskedDesign& asked,
                       const std::string& answer);

// The library a command uses: --library, else the default file.
std::string libraryLocation(const std::optional<std::string>& given);

}  // namespace trafo
