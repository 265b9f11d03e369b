// The date of the results page's line "Navrh ukoncen dne", from the console's clock.
#pragma once

#include <string>

#include "console/frontend.h"

namespace trafo {

// "DD.MM.YY" with a leading zero of the day shown as a blank.
std::string designDate(const LocalTime& now);

}  // namespace trafo
