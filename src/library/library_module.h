// The design library's store as the module trafo-library.so gives it to the program, which
// opens the module only when a run uses a library (`trafo library`, `trafo design --save`):
// libsqlite3 loads with the module alone.
#pragma once

#include <string>

#include "library/design_library.h"

namespace trafo {

struct LibraryModule {
    // The library at `location`, as openDesignLibrary opens it, to be deleted by the caller
    // while the module stays loaded. Throws LibraryError (LibraryMissing among them).
    DesignLibrary* (*open)(const std::string& location, bool forWriting);
};

inline constexpr char kLibraryModuleName[] = "library";
// The same interface for PostgreSQL URLs, in trafo-library-postgresql.so: libpq loads with it
// alone, when a run uses a PostgreSQL library.
inline constexpr char kPostgresqlLibraryModuleName[] = "library-postgresql";

}  // namespace trafo
