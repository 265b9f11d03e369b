// Opening a library by its location: the store that takes it, here the SQLite file.
#include "library/design_library.h"
#include "library/sqlite_library.h"

namespace trafo {

std::unique_ptr<DesignLibrary> openDesignLibrary(const std::string& location, bool forWriting) {
    // PostgreSQL libraries are the other module's (library/postgresql/).
    if (isPostgresqlLocation(location)) {
        throw LibraryError("library " + withoutPassword(location) +
                           ": a PostgreSQL library is opened by trafo-library-postgresql.so");
    }
    if (location.empty()) throw LibraryError("library: no file given");
    return openSqliteLibrary(location, forWriting);
}

}  // namespace trafo
