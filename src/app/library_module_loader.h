// The library modules, opened when a run uses a design library: the SQLite one for a file, the
// PostgreSQL one for a URL.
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
    const LibraryModule& module = isPostgresqlLocation(location)
                                      ? openModule<ModuleId::PostgresqlLibrary>()
                                      : openModule<ModuleId::Library>();
    return std::unique_ptr<DesignLibrary>(module.open(location, forWriting));
}

}  // namespace trafo
