// The date of the results page's line "Navrh ukoncen dne", from the console's date text.
#pragma once

#include <string>
#include <string_view>

namespace trafo {

// "MM-DD-YYYY" becomes "DD.MM.YY" with a leading zero of the day shown as a blank.
std::string designDate(std::string_view consoleDate);

}  // namespace trafo
