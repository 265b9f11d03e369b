// The results page.
#include "dialogue/screens.h"

namespace trafo {

void showResultsPage(Dialogue&) {}

}  // namespace trafo
