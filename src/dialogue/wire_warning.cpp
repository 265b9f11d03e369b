// The warning page for a winding that no catalogue wire can carry.
#include "dialogue/enter_prompts.h"
#include "dialogue/screens.h"

namespace trafo {

void showWireWarning(Dialogue& d, int winding) {
    Console& c = d.console;
    c.clearScreen();
    c.endLine();
    c.endLine();
    c.setColour(14);
    c.beep();
    c.printBlanks(30);
    c.printText("P O Z O R  !!!");
    c.endLine();
    c.endLine();
    c.endLine();
    c.printBlanks(22);
    c.printText("Velka proudova zatez vinuti c.");
    c.printNumber(static_cast<double>(winding));
    c.endLine();
    c.printBlanks(22);
    c.printText("Vodic vychazi > 3mm");
    c.endLine();
    c.endLine();
    c.printBlanks(22);
    c.printText("Rozdelte zatez na vice vinuti !");
    c.endLine();
    c.endLine();
    c.printBlanks(26);
    waitForEnter(d);
}

}  // namespace trafo
