// Opening a library by its location: the store that takes it, here the SQLite file.
#include <string_view>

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
        throw LibraryError("library " + withoutPassword(location) +
                           ": PostgreSQL libraries are not supported yet; give a file");
    }
    if (location.empty()) throw LibraryError("library: no file given");
    return openSqliteLibrary(location, forWriting);
}

}  // namespace trafo
