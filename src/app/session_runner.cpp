// One run of the dialogue and what is said after it.
#include "app/session_runner.h"

#include <memory>

#include "cli/command_line.h"
#include "console/console.h"
#include "design/core_catalogue.h"

namespace trafo {

namespace {

// The port's failure is taken when it is the one the run ended with; else the report
// printer's.
std::string printerFailureOf(const ProgramOutcome& outcome, const SessionPrinter* reportPrinter) {
    // Only an error end can be blamed on a printer; for a normal end, a break or exhausted keys
    // the text is empty even if the printer failed on the way.
    if (outcome.reason != EndReason::Error) return {};
    const auto port = lastPrinterFailure();
    // Number and location must both match, so a port failure that differs from the final error in
    // either is not named as its cause.
    if (port && port->number == outcome.errorNumber && port->location == outcome.location) {
        return port->text;
    }
    return reportPrinter ? reportPrinter->lastFault() : std::string();
}

}  // namespace

// The console and the record are large, so on the heap.
SessionEnd runSession(Frontend& frontend, std::atomic<bool>& breakFlag, const SessionSetup& setup,
                      const SessionFinish& finish) {
    auto console = std::make_unique<Console>(frontend, breakFlag);
    auto record = std::make_unique<DesignRecord>();
    // The cores pointer is dereferenced unchecked, so a caller that replaces the default in the
    // setup must supply a catalogue.
    Dialogue dialogue{*console,          *record,     *setup.cores,
                      setup.printerPath, setup.mains, setup.printerTimeout};
    dialogue.reportPrinter = setup.reportPrinter;
    dialogue.requirement.wires = setup.wires;
    dialogue.reportMaterials = setup.reportMaterials;
    dialogue.resultsReached = setup.resultsReached;
    SessionEnd end;
    end.outcome = runProgram(dialogue);
    end.printerFailure = printerFailureOf(end.outcome, setup.reportPrinter);
    // The console is destroyed when this function returns, so the callback may use the screen only
    // during the call. The test matters because calling an empty std::function throws
    // std::bad_function_call.
    if (finish) finish(console->screen(), end.outcome);
    return end;
}

std::string endTextOf(const ProgramOutcome& outcome) {
    switch (outcome.reason) {
        case EndReason::Normal:
            return "normal";
        case EndReason::Break:
            return "break";
        case EndReason::Error:
            return "error " + std::to_string(outcome.errorNumber);
        case EndReason::KeysExhausted:
            return "keys-exhausted";
    }
    // Reached when the reason matches no case above. As the switch has no default, compilers can
    // warn about an enumerator left out of it.
    return "error";
}

int exitStatusOf(const ProgramOutcome& outcome) {
    switch (outcome.reason) {
        case EndReason::Normal:
        case EndReason::Break:
            // A break shares the normal status, so a calling script cannot tell the two apart;
            // endTextOf does keep them apart.
            return kExitNormal;
        case EndReason::Error:
            return kExitRuntimeError;
        case EndReason::KeysExhausted:
            return kExitKeysExhausted;
    }
    return kExitRuntimeError;
}

void reportAfterwards(const SessionEnd& end, std::ostream& out) {
    const ProgramOutcome& outcome = end.outcome;
    // A failure text takes precedence: the error line and the printer's reason are then not
    // written. Without one, an end other than an error writes nothing.
    if (!outcome.failure.empty()) {
        out << "trafo: " << outcome.failure << "\n";
    } else if (outcome.reason == EndReason::Error) {
        out << "Error " << outcome.errorNumber << " at pgm-ctr: " << outcome.location << "\n";
        if (!end.printerFailure.empty()) out << "trafo: " << end.printerFailure << "\n";
    }
}

}  // namespace trafo
