// The design library in a PostgreSQL database, for a workshop that shares one: the SQLite
// library's schema and verbs, through libpq. Only the module trafo-library-postgresql.so holds
// it, so that libpq loads with a PostgreSQL library alone.
#pragma once

#include <memory>
#include <string>

#include "library/design_library.h"

namespace trafo {

// The schema this program writes, as the SQLite library's; a later one is refused, untouched.
inline constexpr int kPostgresqlSchemaVersion = 1;

// Connects to `url` (postgresql://... or postgres://..., as libpq takes it). For writing, a
// database without the library's tables is given them; for reading, such a database is
// LibraryMissing. A database with a `designs` table but no schema version, or of a newer
// schema, throws LibraryError and is left as it was. No message shows the URL's password.
std::unique_ptr<DesignLibrary> openPostgresqlLibrary(const std::string& url, bool forWriting);

}  // namespace trafo
