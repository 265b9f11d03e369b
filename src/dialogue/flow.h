// The program flow: start-up, the screens in their order, the restarts, the menu, the end.
#pragma once

#include <string>

#include "console/program_end.h"
#include "dialogue/dialogue.h"

namespace trafo {

enum class FlowState {
    StartUp,
    TitlePage,
    VoltageQuestion,
    VoltageEntry,
    SecondaryInput,
    PowerLimitMessage,
    CoreSelection,
    DesignDialogue,
    WireWarning,
    WindingSpecification,
    Results,
    Menu,
    PrintedReport,
    Ended,
};

struct ProgramOutcome {
    EndReason reason = EndReason::Normal;
    int errorNumber = 0;
    int location = 0;
    std::string failure;  // an unexpected failure's message
};

// Runs the whole program on the console until it ends, however it ends.
ProgramOutcome runProgram(Dialogue& d);

}  // namespace trafo
