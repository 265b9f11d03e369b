// One run of the dialogue on a front end, for the terminal, the window, the headless mode and
// each web session alike: the console, the record and the catalogue it needs, the printer its
// report goes to, and how the run ended.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "console/frontend.h"
#include "console/printer_channel.h"
#include "console/screen.h"
#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "design/wire_catalogue.h"
#include "dialogue/flow.h"
#include "dialogue/report_stream.h"
#include "documents/session_printer.h"

namespace trafo {

struct SessionSetup {
    std::string printerPath;  // the port's device or file, when there is no report printer
    MainsSettings mains{};
    std::chrono::milliseconds printerTimeout = kDefaultPrinterByteTimeout;
    SessionPrinter* reportPrinter = nullptr;              // takes the report whole; none: the port
    const CoreCatalogue* cores = &storedCoreCatalogue();  // the cores the dialogue offers
    const WireTable* wires = &storedWireTable();          // the wires it chooses from
    // What the report names of another table's wires; empty for the stored table.
    std::function<ReportMaterials(const DesignRecord&)> reportMaterials = {};
    std::function<void(const Dialogue&)> resultsReached{};  // see Dialogue::resultsReached
};

struct SessionEnd {
    ProgramOutcome outcome;
    // When the printer caused the run-time error the run ended with: the printer and the
    // system's reason, for the line after the error line.
    std::string printerFailure;
};

// Called with the last screen before the console goes.
using SessionFinish = std::function<void(const Screen& screen, const ProgramOutcome& outcome)>;

// Runs the program on the front end until it ends, on the calling thread.
SessionEnd runSession(Frontend& frontend, std::atomic<bool>& breakFlag, const SessionSetup& setup,
                      const SessionFinish& finish = {});

// How the run ended, in words: "normal", "break", "error N", "keys-exhausted".
std::string endTextOf(const ProgramOutcome& outcome);

// The program's exit status for the run's end.
int exitStatusOf(const ProgramOutcome& outcome);

// The lines that follow a run that did not end well: an unexpected failure, or the run-time
// error with its place and, when the printer was the cause, why it failed (the screen that
// showed it is gone).
void reportAfterwards(const SessionEnd& end, std::ostream& out);

}  // namespace trafo
