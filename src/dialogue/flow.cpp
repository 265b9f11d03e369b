// The flow's state machine.
#include "dialogue/flow.h"

#include <exception>

#include "design/design_record.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/result_steps.h"
#include "dialogue/screens.h"

namespace trafo {

namespace {

// Runs again after every full restart. The voltage question shows the requirement's voltage, not
// the record's, so the freshly initialised value is copied over last; without the copy a voltage
// entered before the restart would still be offered.
void startUp(Dialogue& d) {
    d.console.clearScreen();
    d.console.setTextScreen();
    initialiseRecord(d.record, d.mains);
    d.requirement.primaryVoltage = d.record.windings[0].voltage;
}

// One pass from start-up; a full restart leaves it by FullRestart, and the caller starts over.
[[noreturn]] void runFlow(Dialogue& d) {
    FlowState state = FlowState::StartUp;
    // Carries the winding number from the design dialogue to the warning page; it is set on the
    // only path that leads to WireWarning.
    int missingWireWinding = 0;
    for (;;) {
        switch (state) {
            case FlowState::StartUp:
                startUp(d);
                state = FlowState::TitlePage;
                break;
            case FlowState::TitlePage:
                showTitlePage(d);
                state = FlowState::VoltageQuestion;
                break;
            case FlowState::VoltageQuestion:
                if (askVoltageConfirmation(d) == VoltageAnswer::ChangeWanted) {
                    state = FlowState::VoltageEntry;
                } else {
                    state = FlowState::SecondaryInput;
                }
                break;
            case FlowState::VoltageEntry:
                enterPrimaryVoltage(d);
                // A new voltage goes back to the question, so it is shown and confirmed before the
                // secondaries are asked for.
                state = FlowState::VoltageQuestion;
                break;
            case FlowState::SecondaryInput:
                state = enterSecondaries(d) == SecondaryOutcome::WithinLimit
                            ? FlowState::CoreSelection
                            : FlowState::PowerLimitMessage;
                break;
            case FlowState::PowerLimitMessage:
                waitForEnterAtRow23(d);
                // Goes back to the question and not to start-up, so the record is not initialised
                // again and the voltage entered is kept.
                state = FlowState::VoltageQuestion;
                break;
            case FlowState::CoreSelection:
                runCoreSelection(d);
                state = FlowState::DesignDialogue;
                break;
            case FlowState::DesignDialogue: {
                const DesignResult result = runDesignDialogue(d);
                switch (result.outcome) {
                    case DesignOutcome::Accepted:
                        state = FlowState::WindingSpecification;
                        break;
                    case DesignOutcome::WindowTooSmall:
                        // Only the core is chosen again; the voltage and the secondaries stay as
                        // entered.
                        state = FlowState::CoreSelection;
                        break;
                    case DesignOutcome::NoWire:
                        missingWireWinding = result.winding;
                        state = FlowState::WireWarning;
                        break;
                }
                break;
            }
            case FlowState::WireWarning:
                showWireWarning(d, missingWireWinding);
                // Reached only when the warning page returns normally; if it raises FullRestart,
                // runProgram catches that and calls runFlow again, which begins at the same state.
                state = FlowState::StartUp;
                break;
            case FlowState::WindingSpecification:
                runWindingSpecification(d);
                state = FlowState::Results;
                break;
            case FlowState::Results:
                runResults(d);
                state = FlowState::Menu;
                break;
            case FlowState::Menu:
                switch (runMenu(d)) {
                    case 1:
                        state = FlowState::WindingSpecification;
                        break;
                    case 2:
                        state = FlowState::PrintedReport;
                        break;
                    case 3:
                        state = FlowState::VoltageQuestion;
                        break;
                    case 4:
                        state = FlowState::CoreSelection;
                        break;
                    // runMenu returns 1 to 5, so this is choice 5, the end of the program.
                    default:
                        state = FlowState::Ended;
                        break;
                }
                break;
            case FlowState::PrintedReport:
                printReport(d);
                state = FlowState::Menu;
                break;
            case FlowState::Ended:
                // Needs no break: endProgram leaves by throwing ProgramEnded, which is also what
                // lets runFlow promise never to return.
                d.console.endProgram(EndReason::Normal);
        }
    }
}

ProgramOutcome outcomeOf(const ProgramEnded& end) {
    return ProgramOutcome{end.reason, end.errorNumber, end.location, {}};
}

}  // namespace

// The try blocks are nested because a handler's own exception is not caught by the handlers beside
// it. The innermost one turns FullRestart into another round, the middle one turns a run-time
// error or the end of the keys into a program end on the console, and the outer one catches the
// ProgramEnded that those handlers, or runFlow itself, throw and makes it the result.
ProgramOutcome runProgram(Dialogue& d) {
    try {
        try {
            for (;;) {
                try {
                    runFlow(d);
                } catch (const FullRestart&) {
                    // Starts over from the top; restarts never nest.
                }
            }
        } catch (const RuntimeError& error) {
            d.console.reportRuntimeError(error.number, error.location);
        } catch (const KeysExhausted&) {
            d.console.endProgram(EndReason::KeysExhausted);
        }
    } catch (const ProgramEnded& end) {
        return outcomeOf(end);
    } catch (const std::exception& failure) {
        // The outcome is made from the failure before the console is closed down. The ProgramEnded
        // thrown by that closing is swallowed, as it would otherwise replace the outcome that
        // holds the message.
        ProgramOutcome outcome{EndReason::Error, 0, 0, failure.what()};
        try {
            d.console.endProgram(EndReason::Error);
        } catch (const ProgramEnded&) {
        }
        return outcome;
    }
    return {};
}

}  // namespace trafo
