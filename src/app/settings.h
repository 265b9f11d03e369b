// The program's settings from the command line and the environment, read once at start and
// handed down to the dialogue and the front ends.
#pragma once

#include <chrono>
#include <string>

#include "app/command_line.h"

namespace trafo {

struct Settings {
    std::string printerPath;                   // --printer, TRAFO_PRINTER, or trafo.prn
    std::chrono::milliseconds printerTimeout;  // TRAFO_PRINTER_TIMEOUT_MS, or 30 seconds
    MainsSettings mains;                       // --frequency, --loss-number, --primary-voltage
};

Settings readSettings(const ProgramOptions& options);

}  // namespace trafo
