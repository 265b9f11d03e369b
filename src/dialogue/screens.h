// The screens the flow runs, each in a file of its own.
#pragma once

#include "dialogue/dialogue.h"

namespace trafo {

// Title and help page, requirements input.
void showTitlePage(Dialogue& d);
enum class VoltageAnswer { Confirmed, ChangeWanted };
VoltageAnswer askVoltageConfirmation(Dialogue& d);
void enterPrimaryVoltage(Dialogue& d);
enum class SecondaryOutcome { WithinLimit, Refused };  // Refused: its message is shown
SecondaryOutcome enterSecondaries(Dialogue& d);

// Core selection: the catalogue table; the chosen core is copied into the record.
void runCoreSelection(Dialogue& d);

// Design dialogue: flux density, turns, current density, wires, layers, window check.
enum class DesignOutcome { Accepted, WindowTooSmall, NoWire };
struct DesignResult {
    DesignOutcome outcome = DesignOutcome::Accepted;
    int winding = 0;  // the winding without a wire, for NoWire
};
DesignResult runDesignDialogue(Dialogue& d);
void showWireWarning(Dialogue& d, int winding);

// Graphics result pages; they draw the record and compute nothing (see result_steps.h).
void showWindingSpecification(Dialogue& d);
void showResultsPage(Dialogue& d);

// The menu: returns the choice 1 to 5.
int runMenu(Dialogue& d);

// The printed report of menu choice 2.
void printReport(Dialogue& d);

}  // namespace trafo
