// The design dialogue screen: one pass from the input power to the accepted height reserve.
#include "dialogue/design_dialogue_steps.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/pass_steps.h"
#include "dialogue/screens.h"

namespace trafo {

DesignResult runDesignDialogue(Dialogue& d) {
    Console& c = d.console;
    calculateStep(d, DesignStep::CoreDesign);
    c.clearScreen();
    showInputPower(d);
    for (;;) {
        askFluxDensity(d);
        showTurns(d);
        askCurrentDensity(d);
        if (const std::optional<double> failed = chooseWires(d)) {
            return {DesignOutcome::NoWire, static_cast<int>(*failed)};
        }
        calculateStep(d, DesignStep::Layers);
        waitForEnter(d);
        askInterlayers(d);
        if (!calculateStep(d, DesignStep::Window)) {
            showWindowTooSmall(d);
            return {DesignOutcome::WindowTooSmall, 0};
        }
        if (askReserveAccepted(d)) return {DesignOutcome::Accepted, 0};
        // A rejected reserve goes back to the flux density; the input power and the
        // recommendation stay as they were computed for this core.
        c.clearScreen();
        c.endLine();
    }
}

}  // namespace trafo
