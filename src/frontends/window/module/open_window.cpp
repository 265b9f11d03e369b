// The window module's entry point.
#include <exception>

#include "console/module_link.h"
#include "frontends/window/window_frontend.h"
#include "frontends/window/window_module.h"

namespace {

// Creates a WindowFrontend and hands it over as a plain pointer that the caller then owns; a
// std::exception from the constructor stops here and becomes a null pointer with its text in
// error.
trafo::Frontend* openWindow(std::atomic<bool>& breakFlag, const std::string& videoDriver,
                            std::string& error) {
    try {
        return new trafo::WindowFrontend(breakFlag, videoDriver);
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

constexpr trafo::WindowModule kModule{openWindow};
constexpr trafo::ModuleDescriptor kDescriptor =
    trafo::describeModule(trafo::kWindowModuleName, kModule);

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
