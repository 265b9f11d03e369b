// Reading the settings.
#include "app/settings.h"

#include <cstdlib>

#include "console/printer_channel.h"

namespace trafo {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

Settings readSettings(const ProgramOptions& options) {
    Settings settings;
    if (options.printer) {
        settings.printerPath = *options.printer;
    } else {
        settings.printerPath = variable("TRAFO_PRINTER");
        if (settings.printerPath.empty()) settings.printerPath = "trafo.prn";
    }
    settings.printerTimeout = printerTimeoutFromText(std::getenv("TRAFO_PRINTER_TIMEOUT_MS"));
    settings.mains = options.mains;
    return settings;
}

}  // namespace trafo
