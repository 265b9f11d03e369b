// `trafo serve`: the dialogue in a web browser, one session per tab.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace trafo {

struct ServeOptions {
    std::string listen = "127.0.0.1:8080";
    int maxSessions = 16;
    double idleTimeoutMinutes = 30;
    std::string clock;     // empty: the system clock
    std::string language;  // empty: from the environment
};

// Adds the `serve` subcommand and its options to the program's command line; the options
// land in `options`. Returns the subcommand.
CLI::App* addServeCommand(CLI::App& app, ServeOptions& options);

// Serves until SIGTERM or SIGINT; returns the exit status. Throws std::invalid_argument for
// options that cannot be used.
int runServeCommand(const ServeOptions& options);

// The program's command line when its first argument is "serve".
int serveMain(int argc, char** argv);

}  // namespace trafo
