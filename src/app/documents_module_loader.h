// The documents module, opened when a document or a plot is to be made.
#pragma once

#include "app/module_loader.h"
#include "documents/documents_module.h"

namespace trafo {

// Throws ModuleUnavailable (a std::runtime_error).
inline const DocumentsModule& documentsModule() {
    return openModule<ModuleId::Documents>();
}

}  // namespace trafo
