// The steps of the design dialogue screen, each in a file of its own, and the line pieces they
// share. Lines follow one another from the top of the screen; there is no cursor positioning.
#pragma once

#include <optional>
#include <string_view>

#include "dialogue/dialogue.h"

namespace trafo {

// The input power line at the top of the cleared screen.
void showInputPower(Dialogue& d);

// The recommended flux density and the question, asked again below every refused answer, until
// a flux density is accepted that gives the primary at least one turn; the turns are computed.
void askFluxDensity(Dialogue& d);

// The turns per volt and the turns of every winding.
void showTurns(Dialogue& d);

// The recommended current density and the question, asked again below the error line.
void askCurrentDensity(Dialogue& d);

// The wire of each winding, its line printed as soon as it is chosen. Returns the winding for
// which no catalogue wire is thick enough, if any; the lines after it are not printed.
std::optional<double> chooseWires(Dialogue& d);

// The interlayer question on a cleared screen; "n" takes the interlayers out.
void askInterlayers(Dialogue& d);

// The window-too-small message with the shortfall, closed by the Enter prompt.
void showWindowTooSmall(Dialogue& d);

// The height reserve and the acceptance question; true when the design is accepted.
bool askReserveAccepted(Dialogue& d);

// The unit in colour 10 at column 60, and the end of the line.
void printUnit(Console& c, std::string_view unit);

}  // namespace trafo
