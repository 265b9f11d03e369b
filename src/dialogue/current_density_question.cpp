// The recommended current density and the current density question.
#include <string>

#include "console/number_format.h"
#include "console/translation.h"
#include "dialogue/design_dialogue_steps.h"
#include "dialogue/pass_steps.h"

namespace trafo {

void askCurrentDensity(Dialogue& d) {
    Console& c = d.console;
    // Shown with one decimal; the acceptance test compares with all three.
    const std::string recommended = formatPicture("##.#", d.record.recommendedCurrentDensity);
    for (;;) {
        c.setColour(11);
        c.printText(tr(" Doporucena proudova hustota :"));
        c.moveToColumn(41);
        c.printText(recommended);
        printUnit(c, "[A/mm2]");
        c.endLine();

        c.setColour(14);
        c.printText(tr(" Zvolte proud.hustotu  <"));
        c.printText(recommended);
        c.printText(" - 5 >");
        c.moveToColumn(40);
        d.answers.currentDensity = c.readNumber(true);
        printUnit(c, "[A/mm2]");
        if (takeStep(d, DesignStep::CurrentDensity)) return;

        c.endLine();
        c.setColour(12);
        c.beep();
        c.printText(tr(" Zadana hodnota mimo rozsah !"));
        c.endLine();
        c.endLine();
    }
}

}  // namespace trafo
