// The primary-voltage screen: the question whether the voltage suits, and a new voltage.
#include "console/translation.h"
#include "dialogue/screens.h"
#include "dialogue/yes_no_answer.h"

namespace trafo {

VoltageAnswer askVoltageConfirmation(Dialogue& d) {
    Console& c = d.console;
    c.clearScreen();
    c.setTextScreen();
    c.setColour(14, 0);
    c.endLine();
    c.endLine();
    c.endLine();
    c.printText(tr(" Primarni napeti je "));
    // The voltage comes from the requirement, where startUp puts it and enterPrimaryVoltage
    // replaces it; the frequency is read from the record.
    c.printNumber(d.requirement.primaryVoltage);
    c.printText("V /");
    c.printNumber(d.record.mainsFrequency);
    c.printText("Hz");
    c.endLine();
    c.endLine();
    c.setColour(10);
    c.printText(tr(" Vyhovuje     <a/n>            ? "));
    c.setColour(11);
    if (readYesNo(c)) {
        c.printText(tr("ano"));
        c.endLine();
        return VoltageAnswer::Confirmed;
    }
    c.printText("n");
    c.endLine();
    // enterPrimaryVoltage neither clears the screen nor moves the cursor, so these line ends
    // decide where its prompt appears.
    c.endLine();
    c.endLine();
    return VoltageAnswer::ChangeWanted;
}

void enterPrimaryVoltage(Dialogue& d) {
    Console& c = d.console;
    for (;;) {
        c.setColour(15);
        const double voltage = c.readNumber(tr(" Primarni napeti "), false);
        // Zero and negative values are refused with a beep and asked for again, and the
        // requirement keeps its old voltage until a positive one arrives.
        if (voltage > 0) {
            d.requirement.primaryVoltage = voltage;
            return;
        }
        c.beep();
    }
}

}  // namespace trafo
