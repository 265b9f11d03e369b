// The core selection screen.
#include "dialogue/screens.h"

namespace trafo {

void runCoreSelection(Dialogue&) {}

}  // namespace trafo
