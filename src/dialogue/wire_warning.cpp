// The warning page for a winding that no catalogue wire can carry.
#include "console/translation.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/screens.h"

namespace trafo {

// The winding is numbered as in the record, so 0 stands for the primary. The page informs and
// waits, and changes nothing in the design itself.
void showWireWarning(Dialogue& d, int winding) {
    Console& c = d.console;
    c.clearScreen();
    c.endLine();
    c.endLine();
    c.setColour(14);
    c.beep();
    c.printBlanks(30);
    // TRANSLATORS: room 18
    c.printText(tr("P O Z O R  !!!"));
    c.endLine();
    c.endLine();
    c.endLine();
    c.printBlanks(22);
    c.printText(tr("Velka proudova zatez vinuti c."));
    // The number is converted because printNumber is used with doubles throughout the dialogue,
    // winding numbers included.
    c.printNumber(static_cast<double>(winding));
    c.endLine();
    c.printBlanks(22);
    c.printText(tr("Vodic vychazi > 3mm"));
    c.endLine();
    c.endLine();
    c.printBlanks(22);
    c.printText(tr("Rozdelte zatez na vice vinuti !"));
    c.endLine();
    c.endLine();
    c.printBlanks(26);
    waitForEnter(d);
}

}  // namespace trafo
