// Opening the window module.
#include "app/window_module_loader.h"

#include <string>

#include "app/module_loader.h"
#include "cli/command_line_text.h"
#include "frontends/window/window_module.h"

namespace trafo {

// There are three ways to fail, each thrown as WindowUnavailable: the search reports a failure, no
// entry is found, or the module's function returns no frontend.
OpenedWindow openWindow(std::atomic<bool>& breakFlag, const std::string& modulePath,
                        const std::string& videoDriver) {
    const ModuleEntry found = findModuleEntry(modulePath, kWindowModuleFile, kOpenWindowSymbol);
    if (!found.failure.empty()) throw WindowUnavailable("trafo --window: " + found.failure);
    if (!found.entry) {
        throw WindowUnavailable(filledIn(
            cliText("trafo --window potrebuje okenni modul, nenalezen: %s"), {found.tried}));
    }
    // The entry comes untyped, so the module must define the function with exactly this signature.
    const auto open = reinterpret_cast<OpenWindowFunction>(found.entry);
    OpenedWindow opened;
    std::string failure;
    // The returned pointer is owned by the result from here on.
    opened.frontend.reset(open(breakFlag, videoDriver, failure));
    if (!opened.frontend) throw WindowUnavailable(failure);
    return opened;
}

}  // namespace trafo
