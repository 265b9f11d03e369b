// Resistances, losses, efficiency, temperature rise and no-load current of the finished design.
#pragma once

#include "design/design_record.h"

namespace trafo {

// Writes the resistances of windings 0..N, the operating resistances and voltage drops of the
// secondaries, and every loss, efficiency and current of the design; not the no-load voltages.
void evaluatePerformance(DesignRecord& record);

// Its two halves: the resistances, drops and copper loss, which depend on the turns, the wires
// and the currents; and the core loss, the totals, the efficiency, the temperature rise and the
// no-load current, which depend on the flux density and the primary voltage too.
void evaluateCopper(DesignRecord& record);
void evaluateCoreAndTotals(DesignRecord& record);

// Writes and returns the no-load voltage of secondary k.
double computeNoLoadVoltage(DesignRecord& record, double k);

}  // namespace trafo
