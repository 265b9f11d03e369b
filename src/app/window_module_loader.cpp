// Opening the window module with dlopen.
#include "app/window_module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line_text.h"
#include "frontends/window/window_module.h"

#ifndef TRAFO_MODULE_DIR_FROM_BINARY
#define TRAFO_MODULE_DIR_FROM_BINARY "../lib/trafo"
#endif

namespace trafo {

namespace {

std::vector<std::filesystem::path> modulePlaces(const std::string& asked) {
    if (!asked.empty()) return {asked};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / kWindowModuleFile, folder / TRAFO_MODULE_DIR_FROM_BINARY / kWindowModuleFile};
}

}  // namespace

OpenedWindow openWindow(std::atomic<bool>& breakFlag, const std::string& modulePath,
                        const std::string& videoDriver) {
    const std::vector<std::filesystem::path> places = modulePlaces(modulePath);
    std::string tried;
    void* module = nullptr;
    for (const std::filesystem::path& place : places) {
        if (!std::filesystem::exists(place)) {
            tried += (tried.empty() ? "" : ", ") + place.lexically_normal().string();
            continue;
        }
        module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) throw WindowUnavailable(std::string("trafo --window: ") + dlerror());
        break;
    }
    if (!module) {
        throw WindowUnavailable(
            filledIn(cliText("trafo --window potrebuje okenni modul, nenalezen: %s"), {tried}));
    }
    const auto open = reinterpret_cast<OpenWindowFunction>(dlsym(module, kOpenWindowSymbol));
    if (!open) throw WindowUnavailable(std::string("trafo --window: ") + dlerror());
    OpenedWindow opened;
    std::string failure;
    opened.frontend.reset(open(breakFlag, videoDriver, failure));
    if (!opened.frontend) throw WindowUnavailable(failure);
    return opened;
}

}  // namespace trafo
