// The design dialogue screen: one pass from the input power to the accepted height reserve.
#include "design/magnetic_design.h"
#include "design/winding_build.h"
#include "dialogue/design_dialogue_steps.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/screens.h"

namespace trafo {

DesignResult runDesignDialogue(Dialogue& d) {
    Console& c = d.console;
    c.calculate([&] { beginCoreDesign(d.record); });
    c.clearScreen();
    showInputPower(d);
    for (;;) {
        askFluxDensity(d);
        showTurns(d);
        askCurrentDensity(d);
        if (const std::optional<double> failed = chooseWires(d)) {
            return {DesignOutcome::NoWire, static_cast<int>(*failed)};
        }
        c.calculate([&] { computeLayers(d.record); });
        waitForEnter(d);
        askInterlayers(d);
        if (!c.calculate([&] { return checkWindow(d.record); })) {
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
