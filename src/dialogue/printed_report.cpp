// The printed report.
#include "dialogue/screens.h"

namespace trafo {

void printReport(Dialogue&) {}

}  // namespace trafo
