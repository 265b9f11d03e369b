// Opening a library by its location: the store that takes it, here the SQLite file.
#include <string_view>

#include "console/free_text.h"
#include "library/design_library.h"
#include "library/sqlite_library.h"

namespace trafo {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::unique_ptr<DesignLibrary> openDesignLibrary(const std::string& location, bool forWriting) {
    if (startsWith(location, "postgresql://") || startsWith(location, "postgres://")) {
        throw LibraryError(
            filledIn(cliText("knihovna %s: knihovny PostgreSQL zatim nejsou; zadejte soubor"),
                     {withoutPassword(location)}));
    }
    if (location.empty()) throw LibraryError(cliText("knihovna: neni dan soubor"));
    return openSqliteLibrary(location, forWriting);
}

}  // namespace trafo
