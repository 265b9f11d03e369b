// The design at high and low mains, with the performance formulas of the design itself.
#include "design/mains_tolerance.h"

#include <algorithm>
#include <cstddef>

#include "design/performance.h"
#include "design/winding_index.h"
#include "numeric/extended.h"

namespace trafo {

namespace {

// The numbers the performance evaluation reads and the copper half writes, without the
// record's texts.
void copyDesign(const DesignRecord& from, DesignRecord& to) {
    to.lossNumber = from.lossNumber;
    to.mainsFrequency = from.mainsFrequency;
    to.secondaryCount = from.secondaryCount;
    to.secondaryPower = from.secondaryPower;
    to.coreNumber = from.coreNumber;
    to.core = from.core;
    to.inputPower = from.inputPower;
    to.fluxDensity = from.fluxDensity;
    to.currentDensity = from.currentDensity;
    for (double k = 0; k <= from.secondaryCount && k < kWindingSlots; ++k) {
        windingAt(to, k) = windingAt(from, k);
    }
    to.copperLoss = from.copperLoss;
}

double scaled(double value, double factor) {
    return static_cast<double>(static_cast<Extended>(value) * factor);
}

}  // namespace

MainsTolerance evaluateMainsTolerance(const DesignRecord& record, double percent,
                                      DesignRecord& scratch) {
    MainsTolerance tolerance;
    tolerance.percent = percent;
    const double high = 1 + percent / 100;
    const double low = 1 - percent / 100;
    tolerance.highPrimaryVoltage = scaled(record.windings[0].voltage, high);
    tolerance.lowPrimaryVoltage = scaled(record.windings[0].voltage, low);

    // Same turns: the flux density follows the primary voltage. Turns, wires and currents stay,
    // so the copper half of the evaluation would give the record's own numbers again.
    copyDesign(record, scratch);
    scratch.windings[0].voltage = tolerance.highPrimaryVoltage;
    scratch.fluxDensity = scaled(record.fluxDensity, high);
    evaluateCoreAndTotals(scratch);
    tolerance.highFluxDensity = scratch.fluxDensity;
    tolerance.highCoreLoss = scratch.coreLoss;
    tolerance.highTotalLoss = scratch.totalLoss;
    tolerance.highTemperatureRise = scratch.temperatureRise;
    tolerance.highNoLoadCurrent = scratch.noLoadCurrent;

    // The induced voltages follow the mains; the drop at the rated current stays.
    double highestRise = -1e300;
    double deepestDrop = -1e300;
    const int secondaries = std::min(static_cast<int>(record.secondaryCount), kMaxWindings - 1);
    for (int k = 1; k <= secondaries; ++k) {
        const Winding& winding = record.windings[static_cast<std::size_t>(k)];
        const double noLoad = scaled(winding.noLoadVoltage, high);
        const double loaded = static_cast<double>(
            static_cast<Extended>(winding.noLoadVoltage) * low - winding.voltageDrop);
        tolerance.highNoLoadVoltages[static_cast<std::size_t>(k)] = noLoad;
        tolerance.lowLoadedVoltages[static_cast<std::size_t>(k)] = loaded;
        highestRise = std::max(highestRise, (noLoad / winding.voltage - 1) * 100);
        deepestDrop = std::max(deepestDrop, (1 - loaded / winding.voltage) * 100);
    }
    if (secondaries > 0) {
        tolerance.highestNoLoadVoltageRise = highestRise;
        tolerance.deepestLoadedVoltageDrop = deepestDrop;
    }
    return tolerance;
}

MainsTolerance evaluateMainsTolerance(const DesignRecord& record, double percent) {
    DesignRecord scratch;
    return evaluateMainsTolerance(record, percent, scratch);
}

}  // namespace trafo
