// The wire diameters: each winding's line as soon as its wire is chosen.
#include "console/number_format.h"
#include "console/translation.h"
#include "design/magnetic_design.h"
#include "design/winding_index.h"
#include "design/wire_catalogue.h"
#include "dialogue/design_dialogue_steps.h"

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
    c.calculate([&] { computePrimaryCurrent(d.record); });
    // Each winding is one calculation step, so a fault shows before the winding's line.
    for (double k = 0; k <= d.record.secondaryCount; ++k) {
        if (!c.calculate([&] { return selectWireFor(d.record, k); })) return k;
        printWireLine(c, d.record, k);
    }
    return std::nullopt;
}

}  // namespace trafo
