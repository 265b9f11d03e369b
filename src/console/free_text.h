// Texts read outside the screens and the report (the command line's help, messages on
// standard error): translated like every text, but free text with no room to keep.
#pragma once

#include <initializer_list>
#include <string>

#include "console/translation.h"

namespace trafo {

// A free text in the language in use; the catalogue marks it "free text" (po/CMakeLists.txt),
// so no screen room is checked for it.
inline const char* cliText(const char* czech) {
    return tr(czech);
}

// `text` with each "%s" in turn replaced by the next of `values`.
std::string filledIn(const char* text, std::initializer_list<std::string> values);

}  // namespace trafo

// Marks a free text where it is stored; cliText() translates it where it is shown.
#define CLI_N_(text) text
