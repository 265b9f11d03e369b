// The bobbins a design winds on: each core's own, none (the whole window), or one of a given
// wall and flange in every core's window.
#pragma once

#include <string>

#include "design/core_catalogue.h"

namespace trafo {

struct BobbinChoice {
    enum class Kind { Standard, None, Given };
    Kind kind = Kind::Standard;
    double wall = 0;    // mm, Given
    double flange = 0;  // mm, Given
};

// The catalogue with the bobbins chosen: Standard leaves it as it is, None takes every bobbin
// away, Given puts the bobbin into the window of every core.
CoreCatalogue withBobbins(const CoreCatalogue& catalogue, const BobbinChoice& choice);

// The first core whose bobbin leaves no winding space (a width or a height not above 0), or 0.
int firstCoreWithoutWindingSpace(const CoreCatalogue& catalogue);

// "standard", "none" or "WALL,FLANGE" with the numbers in their shortest form.
std::string bobbinChoiceText(const BobbinChoice& choice);

}  // namespace trafo
