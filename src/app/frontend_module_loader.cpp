// Opening the front ends' modules.
#include "app/frontend_module_loader.h"

#include "app/module_loader.h"

namespace trafo {

// The module reports failure by a null pointer and a text in `failure`, which becomes the
// exception here. A module that cannot be loaded throws from openModule.
std::unique_ptr<Frontend> openTerminal(std::atomic<bool>& breakFlag) {
    std::string failure;
    std::unique_ptr<Frontend> frontend(openModule<ModuleId::Terminal>().open(breakFlag, failure));
    if (!frontend) throw std::runtime_error(failure);
    return frontend;
}

std::unique_ptr<Frontend> openWindow(std::atomic<bool>& breakFlag, const std::string& videoDriver) {
    // A pointer, because the module is found inside the try block and used after it.
    const WindowModule* module = nullptr;
    try {
        module = &openModule<ModuleId::Window>();
    } catch (const ModuleUnavailable& error) {
        // Turned into WindowUnavailable, so a caller catches one type for both a missing module
        // and a failed opening.
        throw WindowUnavailable(error.what());
    }
    std::string failure;
    std::unique_ptr<Frontend> frontend(module->open(breakFlag, videoDriver, failure));
    if (!frontend) throw WindowUnavailable(failure);
    return frontend;
}

ScreenPngFunction screenPngFunction() {
    return openModule<ModuleId::Png>().screenPng;
}

}  // namespace trafo
