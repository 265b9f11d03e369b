// The pieces the design dialogue's lines share.
#include "dialogue/design_dialogue_steps.h"

namespace trafo {

void printUnit(Console& c, std::string_view unit) {
    c.setColour(10);
    c.moveToColumn(60);
    c.printText(unit);
    c.endLine();
}

}  // namespace trafo
