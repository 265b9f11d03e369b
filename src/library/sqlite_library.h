// The design library in a SQLite file: WAL with synchronous FULL, so that a save that has
// returned survives a killed process; a busy timeout for writers that meet; a schema version
// with migrations.
#pragma once

#include <memory>
#include <string>

#include "library/design_library.h"

namespace trafo {

// The schema this program writes; a library of a later one is refused, untouched.
inline constexpr int kLibrarySchemaVersion = 1;

// Opens the file. For writing, a missing file (and its folder) is made a new library, and so
// is an empty file or a SQLite database without any table; a read-only file is refused before it is
// opened. A file that is not a library, or one of a newer schema, throws LibraryError naming it and
// is left as it was.
std::unique_ptr<DesignLibrary> openSqliteLibrary(const std::string& path, bool forWriting);

}  // namespace trafo
