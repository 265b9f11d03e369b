// The pages module, opened for a printout to PDF or text.
#pragma once

#include "app/module_loader.h"
#include "pages/pages_module.h"

namespace trafo {

// Throws ModuleUnavailable (a std::runtime_error).
inline const PagesModule& pagesModule() {
    return openModule<ModuleId::Pages>();
}

}  // namespace trafo
