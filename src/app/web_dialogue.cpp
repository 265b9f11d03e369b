// A web session's dialogue.
#include "app/web_dialogue.h"

#include <memory>

#include "console/console.h"
#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "dialogue/flow.h"

namespace trafo {

namespace {

std::string endTextOf(const ProgramOutcome& outcome) {
    switch (outcome.reason) {
        case EndReason::Normal:
            return "normal";
        case EndReason::Break:
            return "break";
        case EndReason::Error:
            return "error " + std::to_string(outcome.errorNumber);
        case EndReason::KeysExhausted:
            return "keys exhausted";
    }
    return "error";
}

}  // namespace

// The console and the record are large, so on the heap.
std::string runWebDialogueWith(Frontend& frontend, std::atomic<bool>& breakFlag,
                               const std::string& printerPath, const MainsSettings& mains) {
    auto console = std::make_unique<Console>(frontend, breakFlag);
    auto record = std::make_unique<DesignRecord>();
    Dialogue dialogue{*console, *record, storedCoreCatalogue(), printerPath};
    dialogue.mains = mains;
    return endTextOf(runProgram(dialogue));
}

std::string runWebDialogue(Frontend& frontend, std::atomic<bool>& breakFlag,
                           const std::string& printerPath) {
    return runWebDialogueWith(frontend, breakFlag, printerPath, MainsSettings{});
}

}  // namespace trafo
