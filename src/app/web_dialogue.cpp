// A web session's dialogue.
#include "app/web_dialogue.h"

#include "app/session_runner.h"
#include "app/web_report_printer.h"

namespace trafo {

std::string runWebDialogueWith(Frontend& frontend, std::atomic<bool>& breakFlag,
                               ReportDelivery& reports, const MainsSettings& mains) {
    // The setup holds only a raw pointer to this printer, so it must outlive the run; runSession
    // returns before it is destroyed.
    WebReportPrinter printer(reports);
    SessionSetup setup;
    setup.mains = mains;
    // With a report printer set, the setup's printer path can stay empty.
    setup.reportPrinter = &printer;
    return endTextOf(runSession(frontend, breakFlag, setup).outcome);
}

std::string runWebDialogue(Frontend& frontend, std::atomic<bool>& breakFlag,
                           ReportDelivery& reports) {
    return runWebDialogueWith(frontend, breakFlag, reports, MainsSettings{});
}

}  // namespace trafo
