// The two ways a number becomes text: the plain format and the picture format.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "numeric/extended.h"

namespace trafo {

// Sign position, up to 16 significant digits, no trailing zeros, one trailing blank.
// A value that is not finite is run-time error 6 at the caller's location.
std::string formatPlain(double value, std::source_location where = std::source_location::current());
std::string formatPlain(Extended value,
                        std::source_location where = std::source_location::current());

// A picture such as "##.#" or " #####    " with a number.
std::string formatPicture(std::string_view picture, double value,
                          std::source_location where = std::source_location::current());
// The picture "   &  " with a text.
std::string formatPicture(std::string_view picture, std::string_view text);

}  // namespace trafo
