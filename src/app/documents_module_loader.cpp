// Opening the documents module.
#include "app/documents_module_loader.h"

#include <stdexcept>
#include <string>

#include "app/module_loader.h"
#include "app/settings.h"

namespace trafo {

namespace {

// Finds the documents module's entry function, calls it and hands back a reference to the module
// it returns. A reported failure or a missing entry becomes a std::runtime_error carrying the
// reason or what was tried.
const DocumentsModule& openModule() {
    const char* asked = Environment::atStart().get("TRAFO_DOCUMENTS_MODULE");
    const ModuleEntry found =
        findModuleEntry(asked ? asked : "", kDocumentsModuleFile, kDocumentsModuleSymbol);
    if (!found.failure.empty()) throw std::runtime_error("documents module: " + found.failure);
    if (!found.entry) {
        throw std::runtime_error("documents need the module trafo-documents.so, not found: " +
                                 found.tried);
    }
    return *reinterpret_cast<DocumentsModuleFunction>(found.entry)();
}

}  // namespace

const DocumentsModule& documentsModule() {
    // A static whose initialiser throws is initialised again at the next call, so a failed opening
    // is not remembered.
    static const DocumentsModule& module = openModule();
    return module;
}

}  // namespace trafo
