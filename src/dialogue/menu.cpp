// The menu on the graphics page.
#include "console/translation.h"
#include "dialogue/screens.h"

namespace trafo {

namespace {

struct MenuChoice {
    int row;
    const char* text;
    const char* key;
};

// The key column is only what is shown. Which keys are accepted is decided by the range in
// runMenu, and what they lead to by the switch in runFlow, so a new entry needs all three changed.
constexpr MenuChoice kChoices[] = {
    {10, N_("Vysledky      -->   "), "1"}, {12, N_("Tisk (FX-80)  -->   "), "2"},
    {14, N_("Nove zadani   -->   "), "3"}, {16, N_("Jine jadro    -->   "), "4"},
    {18, N_("Konec         -->   "), "5"},
};

}  // namespace

int runMenu(Dialogue& d) {
    Console& c = d.console;
    c.setGraphicsPage();
    c.clearScreen();
    for (const MenuChoice& choice : kChoices) {
        c.moveCursor(choice.row, 27);
        c.setColour(11);
        c.printText(tr(choice.text));
        c.setColour(14);
        c.printText(choice.key);
        c.endLine();
    }
    c.moveCursor(4, 32);
    c.setColour(15);
    c.printText("M  E  N  U");
    c.endLine();
    c.drawBox(130, 105, 465, 320, 15);
    // The second frame lies 4 inside the first on every side: 130 becomes 134, 465 becomes 461.
    c.drawBox(134, 109, 461, 316, 15);
    for (;;) {
        const char key = c.readKey();
        // '3' gives 3; other keys are ignored without a beep.
        if (key >= '1' && key <= '5') return key - '0';
    }
}

}  // namespace trafo
