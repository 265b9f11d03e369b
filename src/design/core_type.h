// One row of the core catalogue.
#pragma once

#include <optional>
#include <string>

#include "design/bobbin.h"

namespace trafo {

struct CoreType {
    double ironArea = 0;            // S, cm2
    double column2 = 0;             // stored and copied, read by nothing
    double magneticPathLength = 0;  // l_Fe, cm
    double meanTurnLength = 0;      // l_m, cm
    double ironMass = 0;            // m, kg
    double efficiency = 0;          // eta, 0..1
    double windowHeight = 0;        // h, mm
    double windowWidth = 0;         // b, mm
    std::string name;               // with its trailing blanks
    double coolingSurface = 0;      // A, cm2
    double ratedPower = 0;          // PS max, W; read only from the catalogue
    // The catalogue the row is from; empty for the stored 1992 one.
    std::string catalogue;
    // The window above is the core's; with a bobbin, the design winds in its winding space.
    std::optional<Bobbin> bobbin;

    friend bool operator==(const CoreType&, const CoreType&) = default;
};

}  // namespace trafo
