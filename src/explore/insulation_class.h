// The insulation classes a winder knows, by the hottest winding temperature each allows in
// normal use.
#pragma once

#include <optional>
#include <string_view>

namespace trafo {

enum class InsulationClass { A, E, B, F, H };

// Degrees C: A 100, E 115, B 120, F 140, H 165.
double classTemperature(InsulationClass insulation);

// The class's letter.
char classLetter(InsulationClass insulation);

// The class of a letter, none for any other text.
std::optional<InsulationClass> insulationClassOf(std::string_view letter);

}  // namespace trafo
