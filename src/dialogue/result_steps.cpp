// The result pages' design steps, each one calculation step of the console.
#include "dialogue/result_steps.h"

#include "design/performance.h"
#include "dialogue/screens.h"

namespace trafo {

void runWindingSpecification(Dialogue& d) {
    showWindingSpecification(d);
    d.console.calculate([&] { evaluatePerformance(d.record); });
}

void runResults(Dialogue& d) {
    for (double k = 1; k <= d.record.secondaryCount; ++k) {
        d.console.calculate([&] { return computeNoLoadVoltage(d.record, k); });
    }
    showResultsPage(d);
}

}  // namespace trafo
