// The program's settings from the command line and the environment, read once at start and
// handed down to the dialogue and the front ends.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "cli/command_line.h"

namespace trafo {

// The environment variables the program heeds, as they were when the program started.
class Environment {
  public:
    static constexpr std::array<const char*, 18> kNames = {
        "TRAFO_PRINTER",
        "TRAFO_PRINTER_TIMEOUT_MS",
        "TRAFO_SERVE_HTTP_TIMEOUT_MS",  // trafo serve's wait for a request and for an answer
        "TRAFO_WINDOW_MODULE",          // the window module to open instead of the installed one
        "TRAFO_PLOT_MODULE",            // the plot module likewise
        "TRAFO_DOCUMENTS_MODULE",       // and the documents module,
        "TRAFO_PAGES_PROGRAM",          // the program that makes printouts' PDF and text,
        "TRAFO_TERMINAL_MODULE",        // the terminal front end's module,
        "TRAFO_PNG_MODULE",             // the snapshots' PNG module,
        "TRAFO_LIBRARY_MODULE",         // and the design library's module,
        "TRAFO_POSTGRESQL_LIBRARY_MODULE",  // its PostgreSQL one
        "SDL_VIDEODRIVER",                  // a video driver asked for by name
        "LANGUAGE",
        "LC_ALL",
        "LC_MESSAGES",
        "LANG",
        "XDG_DATA_HOME",  // where the design library is by default,
        "HOME",           // else under ~/.local/share
    };

    // Read from the process's environment the first time it is asked for.
    static const Environment& atStart();

    // The value of one of kNames; nullptr when it is unset.
    const char* get(const char* name) const;

  private:
    Environment();
    std::array<std::optional<std::string>, kNames.size()> values_;
};

struct Settings {
    std::string printerPath;                   // --printer, TRAFO_PRINTER, or trafo.prn
    std::chrono::milliseconds printerTimeout;  // TRAFO_PRINTER_TIMEOUT_MS, or 30 seconds
    MainsSettings mains;                       // --frequency, --loss-number, --primary-voltage
    std::string videoDriver;                   // SDL_VIDEODRIVER, or empty
};

Settings readSettings(const ProgramOptions& options, const Environment& environment);

}  // namespace trafo
