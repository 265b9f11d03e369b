// Resistances, losses, efficiency, temperature rise and no-load current of the finished design.
#pragma once

#include "design/design_record.h"

namespace trafo {

// Writes the resistances of windings 0..N, the operating resistances and voltage drops of the
// secondaries, and every loss, efficiency and current of the design; not the no-load voltages.
void evaluatePerformance(DesignRecord& record);

// Writes and returns the no-load voltage of secondary k.
double computeNoLoadVoltage(DesignRecord& record, double k);

}  // namespace trafo
