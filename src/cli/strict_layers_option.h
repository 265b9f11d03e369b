// The help of --strict-layers, the same for `trafo design` and `trafo explore`.
#pragma once

#include "console/free_text.h"

namespace trafo {

inline constexpr const char* kStrictLayersHelp = CLI_N_(
    "pocitat vrstvy tak, aby se vesly vsechny zavity: zavity / cele zavity na sirku okna, "
    "zaokrouhleno nahoru; vychozi: pravidlo dialogu, posledni vrstva az od desetiny sirky");

}  // namespace trafo
