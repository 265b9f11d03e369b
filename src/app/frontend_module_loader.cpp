// Opening the terminal and PNG modules.
#include "app/frontend_module_loader.h"

#include <stdexcept>
#include <string>

#include "app/module_loader.h"
#include "app/settings.h"
#include "console/translation.h"
#include "console/urgent_stop.h"
#include "frontends/terminal/terminal_module.h"

namespace trafo {

namespace {

void* entryOf(const char* variable, const char* file, const char* symbol, const char* what) {
    const char* asked = Environment::atStart().get(variable);
    const ModuleEntry found = findModuleEntry(asked ? asked : "", file, symbol);
    if (!found.failure.empty()) throw std::runtime_error(std::string(file) + ": " + found.failure);
    if (!found.entry) {
        throw std::runtime_error(std::string(file) + " not found, needed for " + what + ": " +
                                 found.tried);
    }
    return found.entry;
}

}  // namespace

std::unique_ptr<Frontend> openTerminal(std::atomic<bool>& breakFlag) {
    const auto open = reinterpret_cast<OpenTerminalFunction>(
        entryOf("TRAFO_TERMINAL_MODULE", kTerminalModuleFile, kOpenTerminalSymbol, "the terminal"));
    const TerminalModuleLink link{&breakFlag, &urgentStopFlag(), languageInUse().c_str()};
    std::string failure;
    std::unique_ptr<Frontend> frontend(open(link, failure));
    if (!frontend) throw std::runtime_error(failure);
    return frontend;
}

ScreenPngFunction screenPngFunction() {
    return reinterpret_cast<ScreenPngFunction>(
        entryOf("TRAFO_PNG_MODULE", kPngModuleFile, kScreenPngSymbol, "the PNG snapshots"));
}

}  // namespace trafo
