// Random asked designs for the library tests: requirements over the catalogue's range, accepted
// and refused alike.
#pragma once

#include <random>

#include "library/asked_design.h"

namespace trafo::testing {

inline AskedDesign randomAsked(std::mt19937& random) {
    std::uniform_real_distribution<double> primary(90, 400);
    std::uniform_real_distribution<double> voltage(3, 60);
    std::uniform_real_distribution<double> current(0.05, 4);
    std::uniform_int_distribution<int> count(1, 3);
    std::uniform_int_distribution<int> core(1, 40);
    std::uniform_real_distribution<double> flux(0.8, 1.4);
    std::uniform_real_distribution<double> density(1.8, 4.2);
    AskedDesign asked = askedOnStoredCatalogue();
    asked.primaryVoltage = primary(random);
    for (int k = count(random); k > 0; --k)
        asked.secondaries.push_back({voltage(random), current(random)});
    asked.core = core(random);
    asked.fluxDensity = flux(random);
    asked.currentDensity = density(random);
    asked.interlayers = random() % 2 == 0;
    asked.mainsFrequency = random() % 2 == 0 ? 50 : 60;
    asked.lossNumber = static_cast<double>(random() % 2 == 0 ? 2.6f : 1.1f);
    return asked;
}

}  // namespace trafo::testing
