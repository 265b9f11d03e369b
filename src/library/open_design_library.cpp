// Opening a library by its location: the store that takes it, here the SQLite file.
#include <string_view>

#include "console/free_text.h"
#include "library/design_library.h"
#include "library/sqlite_library.h"

namespace trafo {

std::unique_ptr<DesignLibrary> openDesignLibrary(const std::string& location, bool forWriting) {
    // PostgreSQL libraries are the other module's (library/postgresql/).
    if (isPostgresqlLocation(location)) {
        throw LibraryError(filledIn(
            cliText("knihovna %s: knihovnu PostgreSQL otevira trafo-library-postgresql.so"),
            {withoutPassword(location)}));
    }
    if (location.empty()) throw LibraryError(cliText("knihovna: neni dan soubor"));
    return openSqliteLibrary(location, forWriting);
}

}  // namespace trafo
