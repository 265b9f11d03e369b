// The result pages' design steps, each one calculation step of the console.
#include "dialogue/result_steps.h"

#include "dialogue/pass_steps.h"
#include "dialogue/screens.h"

namespace trafo {

void runWindingSpecification(Dialogue& d) {
    showWindingSpecification(d);
    calculateStep(d, DesignStep::Performance);
}

void runResults(Dialogue& d) {
    calculateStep(d, DesignStep::NoLoadVoltages);
    showResultsPage(d);
}

}  // namespace trafo
