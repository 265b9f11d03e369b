// The interlayer question, the window-too-small message and the height reserve question.
#include "console/translation.h"
#include "design/winding_build.h"
#include "dialogue/design_dialogue_steps.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/pass_steps.h"
#include "dialogue/yes_no_answer.h"

namespace trafo {

// The answer is stored in the dialogue before the Interlayers step runs, and that order must stay
// so that the step does not work with an earlier answer. readYesNo echoes nothing, so the chosen
// word is printed here.
void askInterlayers(Dialogue& d) {
    Console& c = d.console;
    c.clearScreen();
    c.setColour(14, 0);
    c.endLine();
    c.endLine();
    c.printText(tr(" Pozadujete vinuti s proklady    <a/n>   ?  "));
    d.answers.interlayers = readYesNo(c);
    c.setColour(15);
    c.printText(d.answers.interlayers ? tr("ano") : tr("ne"));
    c.endLine();
    calculateStep(d, DesignStep::Interlayers);
    c.endLine();
}

// Shows the message and waits for Enter. It returns no choice and leaves the record's core
// unchanged, so picking a larger core is up to the caller's flow.
void showWindowTooSmall(Dialogue& d) {
    Console& c = d.console;
    c.endLine();
    c.beep();
    c.setColour(15);
    c.printText(tr(" Male okenko jadra cislo"));
    c.printNumber(d.record.coreNumber);
    c.printText(tr(" ( chybi"));
    c.printNumber(c.calculate([&] { return missingPercent(d.record); }));
    c.printText("% )");
    c.endLine();
    c.endLine();
    c.printText(tr(" Zvolte vetsi jadro !"));
    c.endLine();
    c.endLine();
    waitForEnter(d);
}

// The HeightReserve step has to come first, because the figure printed next is taken from the
// record. Enter counts as acceptance, just like the yes key.
bool askReserveAccepted(Dialogue& d) {
    Console& c = d.console;
    calculateStep(d, DesignStep::HeightReserve);
    c.setColour(11);
    c.printText(tr(" Rezerva vysky vinuti je "));
    c.printNumber(c.calculate([&] { return shownHeightReserve(d.record); }));
    c.printText(" %");
    c.endLine();
    c.setColour(14);
    c.endLine();
    c.printText(tr(" Vyhovuje    <a/n>   ?"));
    c.endLine();
    return readYesNo(c);
}

}  // namespace trafo
