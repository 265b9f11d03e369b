// The pieces the design dialogue's lines and questions share.
#include "dialogue/design_dialogue_steps.h"

namespace trafo {

bool readYesNo(Console& c) {
    for (;;) {
        const std::string key = c.readKey();
        if (key == "a" || key == "\r") return true;
        if (key == "n") return false;
    }
}

void printUnit(Console& c, std::string_view unit) {
    c.setColour(10);
    c.moveToColumn(60);
    c.printText(unit);
    c.endLine();
}

}  // namespace trafo
