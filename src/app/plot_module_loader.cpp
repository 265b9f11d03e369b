// Opening the plot module with dlopen.
#include "app/plot_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/settings.h"
#include "render/plot_module.h"

#ifndef TRAFO_MODULE_DIR_FROM_BINARY
#define TRAFO_MODULE_DIR_FROM_BINARY "../lib/trafo"
#endif

namespace trafo {

namespace {

std::vector<std::filesystem::path> modulePlaces() {
    const char* asked = Environment::atStart().get("TRAFO_PLOT_MODULE");
    if (asked && *asked) return {asked};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / kPlotModuleFile, folder / TRAFO_MODULE_DIR_FROM_BINARY / kPlotModuleFile};
}

}  // namespace

void writePlotWithModule(const PlotSpec& spec, const std::string& path) {
    std::string tried;
    void* module = nullptr;
    for (const std::filesystem::path& place : modulePlaces()) {
        if (!std::filesystem::exists(place)) {
            tried += (tried.empty() ? "" : ", ") + place.lexically_normal().string();
            continue;
        }
        module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) throw std::runtime_error(std::string("the plot module: ") + dlerror());
        break;
    }
    if (!module) throw std::runtime_error("the plot needs the plot module, not found: " + tried);
    const auto write = reinterpret_cast<WritePlotFunction>(dlsym(module, kWritePlotSymbol));
    if (!write) throw std::runtime_error(std::string("the plot module: ") + dlerror());
    std::string failure;
    if (!write(spec, path, failure)) throw std::runtime_error(failure);
}

}  // namespace trafo
