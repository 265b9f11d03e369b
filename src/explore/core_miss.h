// The design of a core that came nearest to passing the limits, and the limits it is beyond.
#pragma once

#include <optional>
#include <vector>

#include "explore/explored_design.h"

namespace trafo {

enum class Limit { TemperatureRise, HighMainsTemperatureRise, Regulation, Efficiency, Reserve };

// A limit a design is beyond: its value and the bound it passes.
struct LimitExcess {
    Limit limit = Limit::TemperatureRise;
    double value = 0;
    double bound = 0;
};

struct CoreMiss {
    int core = 0;
    std::optional<ExploredDesign> design;  // none: the dialogue accepted no design of the core
    std::vector<LimitExcess> excesses;
};

}  // namespace trafo
