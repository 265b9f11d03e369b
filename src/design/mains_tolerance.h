// The design at the edges of the mains tolerance: the same turns and wires with the primary
// voltage raised (core loss, temperature rise, no-load current, no-load voltages) and lowered
// (the loaded secondary voltages).
#pragma once

#include <array>

#include "design/bill_of_materials.h"
#include "design/design_record.h"

namespace trafo {

struct MainsTolerance {
    double percent = 0;
    double highPrimaryVoltage = 0;  // V, raised by percent
    double lowPrimaryVoltage = 0;   // V, lowered by percent
    double highFluxDensity = 0;     // T, risen in proportion
    double highCoreLoss = 0;        // W
    double highTotalLoss = 0;       // W
    double highTemperatureRise = 0;
    double highNoLoadCurrent = 0;                           // A
    std::array<double, kMaxWindings> highNoLoadVoltages{};  // V, index k the secondary k
    std::array<double, kMaxWindings> lowLoadedVoltages{};   // V, at the rated current
    double highestNoLoadVoltageRise = 0;  // %, of the highest high-mains no-load voltage over U
    double deepestLoadedVoltageDrop = 0;  // %, of the lowest low-mains loaded voltage under U
};

// Evaluates a finished record (performance and no-load voltages computed) at `percent` above
// and below its primary voltage. `scratch` is any record; it is overwritten and holds the design
// at high mains afterwards, in its windings 0..N (keeping it out of the call spares the record's
// texts a copy).
MainsTolerance evaluateMainsTolerance(const DesignRecord& record, double percent,
                                      DesignRecord& scratch);

MainsTolerance evaluateMainsTolerance(const DesignRecord& record, double percent);

}  // namespace trafo
