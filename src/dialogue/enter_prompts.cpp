// The Enter prompts.
#include "dialogue/enter_prompts.h"

#include "console/translation.h"

namespace trafo {

namespace {
// The blanks at both ends belong to the coloured bar; the graphics prompt is printed without a
// background and has none.
constexpr char kEnterPrompt[] = N_(" Dale klavesou <RETURN> ");
constexpr char kGraphicsEnterPrompt[] = N_("Dale klavesou <RETURN>");
}  // namespace

void waitForEnterKey(Console& console) {
    while (console.readKey() != '\r') {
    }
}

void waitForEnter(Dialogue& d) {
    Console& c = d.console;
    c.printText(" ");
    c.setColour(15, 12);
    c.printText(tr(kEnterPrompt));
    // The bar's colours are dropped before the wait, so the line end after Enter is already
    // printed in 11 on 0.
    c.setColour(11, 0);
    waitForEnterKey(c);
    c.endLine();
}

void waitForEnterAt(Console& c, int row, int column) {
    c.moveCursor(row, column);
    c.setColour(15, 12);
    c.printText(tr(kEnterPrompt));
    c.endLine();
    c.setColour(14, 0);
    waitForEnterKey(c);
}

void waitForEnterAtRow23(Dialogue& d) {
    waitForEnterAt(d.console, 23, 27);
}

// Prints only and does not wait; a caller that needs the wait calls waitForEnterKey itself.
void printGraphicsEnterPrompt(Dialogue& d) {
    d.console.setColour(13);
    d.console.printText(tr(kGraphicsEnterPrompt));
}

}  // namespace trafo
