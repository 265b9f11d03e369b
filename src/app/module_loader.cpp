// Opening modules with dlopen.
#include "app/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#ifndef TRAFO_MODULE_DIR_FROM_BINARY
#define TRAFO_MODULE_DIR_FROM_BINARY "../lib/trafo"
#endif

namespace trafo {

namespace {

std::vector<std::filesystem::path> modulePlaces(const std::string& asked, const char* file) {
    if (!asked.empty()) return {asked};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / file, folder / TRAFO_MODULE_DIR_FROM_BINARY / file};
}

}  // namespace

ModuleEntry findModuleEntry(const std::string& asked, const char* file, const char* symbol) {
    ModuleEntry found;
    for (const std::filesystem::path& place : modulePlaces(asked, file)) {
        if (!std::filesystem::exists(place)) {
            found.tried += (found.tried.empty() ? "" : ", ") + place.lexically_normal().string();
            continue;
        }
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            found.failure = dlerror();
            return found;
        }
        found.entry = dlsym(module, symbol);
        if (!found.entry) found.failure = dlerror();
        return found;
    }
    return found;
}

}  // namespace trafo
