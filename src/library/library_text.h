// Names, notes and tags are text a user gave: checked to be UTF-8, and shown on a terminal with
// control characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace trafo {

bool isValidUtf8(std::string_view text);

// Control characters (below 0x20, 0x7f, and C1 controls) as \n, \t, \\ or \xHH; a backslash
// doubled so that the escaped text reads back unambiguously.
std::string escapedForTerminal(std::string_view text);

}  // namespace trafo
