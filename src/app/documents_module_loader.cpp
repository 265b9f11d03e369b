// Opening the documents module with dlopen.
#include "app/documents_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/settings.h"

#ifndef TRAFO_MODULE_DIR_FROM_BINARY
#define TRAFO_MODULE_DIR_FROM_BINARY "../lib/trafo"
#endif

namespace trafo {

namespace {

std::vector<std::filesystem::path> modulePlaces() {
    const char* asked = Environment::atStart().get("TRAFO_DOCUMENTS_MODULE");
    if (asked && *asked) return {asked};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / kDocumentsModuleFile,
            folder / TRAFO_MODULE_DIR_FROM_BINARY / kDocumentsModuleFile};
}

const DocumentsModule& openModule() {
    std::string tried;
    for (const std::filesystem::path& place : modulePlaces()) {
        if (!std::filesystem::exists(place)) {
            tried += (tried.empty() ? "" : ", ") + place.lexically_normal().string();
            continue;
        }
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) throw std::runtime_error(std::string("documents module: ") + dlerror());
        const auto entry =
            reinterpret_cast<DocumentsModuleFunction>(dlsym(module, kDocumentsModuleSymbol));
        if (!entry) throw std::runtime_error(std::string("documents module: ") + dlerror());
        return *entry();
    }
    throw std::runtime_error("documents need the module trafo-documents.so, not found: " + tried);
}

}  // namespace

const DocumentsModule& documentsModule() {
    static const DocumentsModule& module = openModule();
    return module;
}

}  // namespace trafo
