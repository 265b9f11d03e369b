// The primary-voltage question and entry, and the secondaries with their power.
#include "dialogue/screens.h"

namespace trafo {

VoltageAnswer askVoltageConfirmation(Dialogue&) {
    return VoltageAnswer::Confirmed;
}

void enterPrimaryVoltage(Dialogue&) {}

SecondaryOutcome enterSecondaries(Dialogue&) {
    return SecondaryOutcome::WithinLimit;
}

}  // namespace trafo
