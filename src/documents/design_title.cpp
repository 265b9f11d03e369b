#include "documents/design_title.h"

#include <cmath>
#include <cstdio>

namespace trafo {

std::string designTitle(const DesignRecord& record) {
    std::string core = record.core.name;
    core.erase(core.find_last_not_of(' ') + 1);
    const double volts = record.windings[0].voltage;
    char number[32];
    // Whole volts without a fraction, else as few digits as say the value.
    std::snprintf(number, sizeof number, volts == std::floor(volts) ? "%.0f" : "%g", volts);
    return "trafo " + core + " " + number + " V";
}

}  // namespace trafo
