// The turns per volt and the turns of the primary and of every secondary.
#include "console/translation.h"
#include "design/magnetic_design.h"
#include "design/winding_index.h"
#include "dialogue/design_dialogue_steps.h"

namespace trafo {

namespace {

// Behind the winding's name: its turns in colour 11 and the unit.
void printTurns(Console& c, double turns) {
    c.setColour(11);
    c.moveToColumn(41);
    c.printNumber(turns);
    // TRANSLATORS: room 20
    printUnit(c, tr("[zav]"));
}

}  // namespace

void showTurns(Dialogue& d) {
    Console& c = d.console;
    const DesignRecord& r = d.record;
    c.setColour(11);
    c.endLine();
    c.printText(tr(" Pocet zavitu na 1 V  : "));
    c.moveToColumn(41);
    c.printNumber(c.calculate([&] { return shownTurnsPerVolt(r); }));
    // TRANSLATORS: room 20
    printUnit(c, tr("[zav]"));
    c.endLine();
    c.endLine();

    c.setColour(11);
    c.printText(tr(" Pocet zavitu prim. vinuti:"));
    c.setColour(15);
    c.moveToColumn(35);
    c.printText("n 0");
    printTurns(c, r.windings[0].turns);
    c.endLine();

    // The first secondary's entry stands on the label's line.
    c.setColour(11);
    c.printText(tr(" Pocet zavitu sek. vinuti :"));
    for (double k = 1; k <= r.secondaryCount; ++k) {
        c.setColour(15);
        c.moveToColumn(35);
        c.printText("n");
        c.printNumber(k);
        printTurns(c, windingAt(r, k).turns);
    }
    c.endLine();
}

}  // namespace trafo
