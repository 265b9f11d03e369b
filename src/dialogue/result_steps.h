// The flow's steps around the result pages: the design steps run at the moments the pages'
// order prescribes, and the pages draw a record whose values are already computed.
#pragma once

#include "dialogue/dialogue.h"

namespace trafo {

// The winding page, then the performance evaluation as the page is left.
void runWindingSpecification(Dialogue& d);

// The secondaries' no-load voltages, then the results page.
void runResults(Dialogue& d);

}  // namespace trafo
