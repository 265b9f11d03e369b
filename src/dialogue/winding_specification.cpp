// The winding specification page.
#include "dialogue/screens.h"

namespace trafo {

void showWindingSpecification(Dialogue& d) {
    d.console.setGraphicsPage();
}

}  // namespace trafo
