// The terminal module's entry point.
#include <exception>

#include "console/module_link.h"
#include "frontends/terminal/terminal_frontend.h"
#include "frontends/terminal/terminal_module.h"

namespace {

// Turns a construction failure derived from std::exception, such as the std::runtime_error for a
// missing terminal, into a null pointer and its text; kModule carries this function and
// kDescriptor describes it for the module's entry.
trafo::Frontend* openTerminal(std::atomic<bool>& breakFlag, std::string& error) {
    try {
        return new trafo::TerminalFrontend(breakFlag);
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

constexpr trafo::TerminalModule kModule{openTerminal};
constexpr trafo::ModuleDescriptor kDescriptor =
    trafo::describeModule(trafo::kTerminalModuleName, kModule);

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
