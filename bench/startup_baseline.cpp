// The bare program the start-up benchmark measures trafo against: it links only the design
// library and runs the worked design's calculations, printing one number.
#include <cstdio>

#include "design/design_pass.h"
#include "design/design_record.h"

int main() {
    using namespace trafo;
    static DesignRecord record;
    initialiseRecord(record);
    DesignRequirement requirement;
    requirement.primaryVoltage = 230;
    requirement.secondaryCount = 1;
    requirement.secondaries[0] = {12, 1};
    const PassOutcome outcome =
        runDesignSteps(record, requirement, DesignAnswers{15, 1.16, 3.5, true},
                       kDesignSteps.front(), DesignStep::Performance);
    if (outcome.status != PassStatus::Accepted) return 1;
    std::printf("%.17g\n", record.heightReserve);
    return 0;
}
