// The answer to a yes/no question: "a" ("y" in English) or Enter for yes, "n" for no, every
// other key ignored.
#pragma once

#include "console/console.h"

namespace trafo {

// Reads single keys, shown nowhere, until one of the three arrives; true for yes and Enter.
bool readYesNo(Console& c);

}  // namespace trafo
