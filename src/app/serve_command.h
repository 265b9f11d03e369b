// `trafo serve`: the dialogue in a web browser, one session per tab.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "design/design_record.h"

namespace trafo {

struct ServeOptions {
    std::string listen = "127.0.0.1:8080";
    int maxSessions = 16;
    double idleTimeoutMinutes = 30;
    std::string clock;                      // empty: the system clock
    std::string language;                   // empty: from the environment
    std::vector<std::string> allowedHosts;  // host names besides the machine's own
    MainsSettings mains;                    // every session's mains and lamination
    std::optional<std::string> library;     // the design library the pages use; none: no library
};

// The subcommand's options, each parsed into `options` as it is given.
OptionTable serveOptionTable(ServeOptions& options);

// The subcommand and its options; its run serves until SIGTERM or SIGINT and returns the exit
// status: 0, 1 when the server cannot start, a usage error for options that cannot be used.
Subcommand addServeCommand(CLI::App& program);

// Serves until SIGTERM or SIGINT; returns the exit status. Throws std::invalid_argument for
// options that cannot be used.
int runServeCommand(const ServeOptions& options);

}  // namespace trafo
