// The library module, opened when a run uses a design library.
#pragma once

#include <memory>
#include <string>

#include "app/module_loader.h"
#include "library/design_library.h"
#include "library/library_module.h"

namespace trafo {

// The library at `location` (see openDesignLibrary). Throws LibraryError, and
// ModuleUnavailable when the module cannot be had.
inline std::unique_ptr<DesignLibrary> openDesignLibraryThroughModule(const std::string& location,
                                                                     bool forWriting) {
    return std::unique_ptr<DesignLibrary>(
        openModule<ModuleId::Library>().open(location, forWriting));
}

}  // namespace trafo
