// DC outputs as asked: each through a rectifier from a winding of its own, after the AC
// secondaries, with what the rectifiers are built from.
#pragma once

#include <optional>
#include <vector>

#include "rectifier/rectifier.h"

namespace trafo {

struct DcRequirement {
    std::vector<DcOutput> outputs;
    double diodeDrop = 0.7;             // V, a silicon diode
    double ripplePercent = 10;          // peak to peak, of the DC voltage: sizes the capacitor
    std::optional<double> capacitance;  // F, taken as given instead of sized
    double tolerancePercent = 5;        // of the asked DC voltage
    double mainsTolerancePercent = 10;  // low and high mains
};

}  // namespace trafo
