// Where a library is (the default file, a location shown without its password) and the time
// stamps it keeps; no store.
#include <chrono>
#include <cstdio>
#include <ctime>

#include "console/free_text.h"
#include "library/design_library.h"

namespace trafo {

// Recognises PostgreSQL URLs by prefix, masks passwords before a location is shown, picks the
// default library file and formats the current time. The functions keep no state and do not touch
// the file system. The environment values come in as arguments, so the path choice depends on
// nothing but its inputs.
bool isPostgresqlLocation(const std::string& location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string withoutPassword(const std::string& location) {
    std::string shown = location;
    const std::size_t scheme = shown.find("://");
    if (scheme != std::string::npos) {
        const std::size_t start = scheme + 3;
        const std::size_t at = shown.find('@', start);
        const std::size_t slash = shown.find('/', start);
        // An '@' after the first '/' belongs to the path or the parameters, not to the user part.
        if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
            // In "user:pw@host:5432" the first colon precedes the '@', so "pw" is masked. In
            // "user@host:5432" it follows the '@' and is the port.
            const std::size_t colon = shown.find(':', start);
            if (colon != std::string::npos && colon < at)
                shown.replace(colon + 1, at - colon - 1, "***");
        }
    }
    // A password among the URL's parameters: "?password=..." or "&password=...".
    for (std::size_t found = shown.find("password="); found != std::string::npos;
         found = shown.find("password=", found + 1)) {
        if (found > 0 && shown[found - 1] != '?' && shown[found - 1] != '&') continue;
        const std::size_t value = found + 9;
        const std::size_t end = shown.find('&', value);
        shown.replace(value, (end == std::string::npos ? shown.size() : end) - value, "***");
    }
    return shown;
}

std::string defaultLibraryPath(const char* xdgDataHome, const char* home) {
    // The XDG rule: a relative XDG_DATA_HOME is ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/trafo/library.sqlite";
    }
    // An empty HOME counts as unset, otherwise the path would start at the root.
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/trafo/library.sqlite";
    }
    throw LibraryError(
        cliText("knihovna: neni nastaveno XDG_DATA_HOME ani HOME; zadejte --library PATH"));
}

std::string currentUtcTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // Fixed widths and UTC make text order the same as time order, which the SQLite store's
    // creation filters rely on.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace trafo
