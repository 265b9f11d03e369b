// The input power, the recommended flux density and the flux density question.
#include "console/translation.h"
#include "dialogue/design_dialogue_steps.h"
#include "dialogue/pass_steps.h"

namespace trafo {

void showInputPower(Dialogue& d) {
    Console& c = d.console;
    c.setColour(11);
    c.printText(tr(" Primarni prikon :"));
    c.moveToColumn(41);
    c.printNumber(d.record.inputPower);
    printUnit(c, "[W]");
}

namespace {

// The recommendation and the question once; true when the answer is accepted.
bool askFluxDensityOnce(Dialogue& d) {
    Console& c = d.console;
    c.setColour(11);
    c.endLine();
    c.printText(tr(" Doporucene syceni jadra :"));
    c.moveToColumn(42);
    c.printNumber(d.record.recommendedFluxDensity);
    printUnit(c, "[T]");

    c.setColour(14);
    c.endLine();
    c.printText(tr(" Zvolte syceni jadra (max 1.25 T)"));
    c.moveToColumn(40);
    d.answers.fluxDensity = c.readNumber();
    if (!takeStep(d, DesignStep::FluxDensity)) {
        c.beep();
        return false;
    }
    return true;
}

}  // namespace

void askFluxDensity(Dialogue& d) {
    Console& c = d.console;
    for (;;) {
        if (!askFluxDensityOnce(d)) continue;
        if (calculateStep(d, DesignStep::Turns)) return;
        // Later steps divide by the primary's turns: such a flux density is refused.
        c.beep();
        c.setColour(12);
        c.printText(tr(" Primarni vinuti vychazi 0 zavitu !"));
        c.endLine();
    }
}

}  // namespace trafo
