// The wire diameters: each winding's line as soon as its wire is chosen.
#include "console/number_format.h"
#include "console/translation.h"
#include "design/winding_index.h"
#include "dialogue/design_dialogue_steps.h"
#include "dialogue/pass_steps.h"

namespace trafo {

namespace {

void printWireLine(Console& c, const DesignRecord& r, double k) {
    c.setColour(11);
    c.moveToColumn(30);
    c.printText("d");
    c.printNumber(k);
    c.moveToColumn(41);
    c.printText(formatPicture("##.###", windingAt(r, k).wireDiameter));
    printUnit(c, "[mm]");
}

}  // namespace

std::optional<double> chooseWires(Dialogue& d) {
    Console& c = d.console;
    c.endLine();
    // The primary's entry stands on the label's line.
    c.setColour(11);
    c.printText(tr(" Prumery vodicu :"));
    calculateStep(d, DesignStep::PrimaryCurrent);
    // Each winding is one calculation step, so a fault shows before the winding's line.
    const bool served = runStepPieces(d, DesignStep::Wires, [&](const DesignStepPiece& wire) {
        if (!c.calculate(wire)) return false;
        printWireLine(c, d.record, wire.winding);
        return true;
    });
    if (!served) return d.outcome.failedWinding;
    return std::nullopt;
}

}  // namespace trafo
