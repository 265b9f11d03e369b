// Start-up state of the design record, and round3.
#include "design/design_record.h"

#include <cmath>

namespace trafo {

// Replaces the whole record before applying the settings, so nothing from an earlier design
// survives.
void initialiseRecord(DesignRecord& record, const MainsSettings& settings) {
    record = DesignRecord{};
    record.lossNumber = settings.lossNumber;
    record.mainsFrequency = settings.mainsFrequency;
    record.windings[0].voltage = settings.primaryVoltage;
}

// Halves round up: 1.2346 becomes 1234.6, then 1235.1, floored to 1.235.
Extended round3(double x) {
    const Extended product = static_cast<Extended>(x) * 1000;
    const Extended sum = product + 0.5L;
    return floorOf(sum) / 1000;
}

}  // namespace trafo
