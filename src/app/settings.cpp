// Reading the settings.
#include "app/settings.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/printer_channel.h"

namespace trafo {

const Environment& Environment::atStart() {
    // Built by the first call, with initialisation that is thread-safe by the language's rules.
    // Later calls return the same snapshot, so a variable changed afterwards goes unnoticed.
    static const Environment environment;
    return environment;
}

Environment::Environment() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The value is copied because a later setenv or putenv may invalidate getenv's pointer. A
        // variable set to nothing is stored as an empty string, distinct from an unset one.
        if (const char* value = std::getenv(kNames[i])) values_[i] = value;
    }
}

const char* Environment::get(const char* name) const {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (std::strcmp(kNames[i], name) == 0) return values_[i] ? values_[i]->c_str() : nullptr;
    }
    throw std::logic_error(std::string("the program does not read the variable ") + name);
}

namespace {

std::string textOf(const char* value) {
    // Constructing a std::string from a null pointer is undefined, so unset becomes empty here.
    return value ? value : "";
}

}  // namespace

Settings readSettings(const ProgramOptions& options, const Environment& environment) {
    Settings settings;
    if (options.printer) {
        settings.printerPath = *options.printer;
    } else {
        settings.printerPath = textOf(environment.get("TRAFO_PRINTER"));
        // Unset and empty both lead here, whereas a --printer value is taken as given.
        if (settings.printerPath.empty()) settings.printerPath = "trafo.prn";
    }
    settings.printerTimeout = printerTimeoutFromText(environment.get("TRAFO_PRINTER_TIMEOUT_MS"));
    settings.mains = options.mains;
    settings.videoDriver = textOf(environment.get("SDL_VIDEODRIVER"));
    return settings;
}

}  // namespace trafo
