// The bare program the start-up benchmark measures trafo against: it links only the design
// library and runs the worked design's calculations, printing one number.
#include <cstdio>

#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "design/magnetic_design.h"
#include "design/performance.h"
#include "design/secondary_power.h"
#include "design/winding_build.h"
#include "design/wire_catalogue.h"

int main() {
    using namespace trafo;
    static DesignRecord record;
    initialiseRecord(record);
    record.windings[0].voltage = 230;
    record.secondaryCount = 1;
    record.windings[1].voltage = 12;
    record.windings[1].current = 1;
    computeSecondaryPower(record);
    static CoreCatalogue catalogue;
    loadCoreCatalogue(catalogue);
    selectCore(record, catalogue, 15);
    beginCoreDesign(record);
    if (!isFluxDensityAccepted(record, 1.16)) return 1;
    computeTurns(record);
    if (!isCurrentDensityAccepted(record, 3.5)) return 1;
    computePrimaryCurrent(record);
    for (double k = 0; k <= record.secondaryCount; ++k) selectWireFor(record, k);
    computeLayers(record);
    checkWindow(record);
    computeHeightReserve(record);
    evaluatePerformance(record);
    std::printf("%.17g\n", record.heightReserve);
    return 0;
}
