// The one entry point of the terminal module.
#include <exception>

#include "console/translation.h"
#include "console/urgent_stop.h"
#include "frontends/terminal/terminal_frontend.h"
#include "frontends/terminal/terminal_module.h"

extern "C" __attribute__((visibility("default"))) trafo::Frontend* trafo_open_terminal(
    const trafo::TerminalModuleLink& link, std::string& error) {
    try {
        trafo::shareUrgentStopOf(*link.urgentStop);
        trafo::useLanguage(link.language);
        return new trafo::TerminalFrontend(*link.breakFlag);
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

// The signature the program calls it by.
[[maybe_unused]] static constexpr trafo::OpenTerminalFunction kCheckedSignature =
    &trafo_open_terminal;
