// The warning page for a winding that no catalogue wire can carry.
#include "dialogue/screens.h"

namespace trafo {

void showWireWarning(Dialogue&, int) {}

}  // namespace trafo
