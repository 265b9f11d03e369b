// The printer names that stand for a print queue rather than a port or a file.
#pragma once

#include <string>

namespace trafo {

// "cups" is the default queue, "cups:QUEUE" a named one; anything else is no CUPS printer.
inline bool isCupsPrinter(const std::string& printer) {
    return printer == "cups" || printer.rfind("cups:", 0) == 0;
}

// The queue of a CUPS printer's name, empty for the default queue.
inline std::string cupsQueueOf(const std::string& printer) {
    return printer.size() > 5 ? printer.substr(5) : std::string();
}

}  // namespace trafo
