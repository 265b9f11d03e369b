// One row of the core catalogue.
#pragma once

#include <string>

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

    friend bool operator==(const CoreType&, const CoreType&) = default;
};

}  // namespace trafo
