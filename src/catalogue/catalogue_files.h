// Catalogues of one's own: a file of cores or of wires, in JSON or CSV (docs/catalogue-files.md
// describes both), read whole and checked before anything of it is used.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

#include "catalogue/wire_tables.h"
#include "design/core_catalogue.h"

namespace trafo {

// A file refused: it cannot be read, is not JSON or CSV of the format, or a field is missing
// or wrong. line 0 when no line is at fault (the file as a whole); field empty when no field is.
class CatalogueFileError : public std::runtime_error {
  public:
    CatalogueFileError(std::string file, int line, std::string field, const std::string& what);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& field() const { return field_; }

  private:
    std::string file_;
    int line_;
    std::string field_;
};

enum class CatalogueFileKind { Cores, Wires };

// Each throws CatalogueFileError naming the file, the line and the field at fault.
CoreCatalogue readCoreFile(const std::string& path);
NamedWireTable readWireFile(const std::string& path);

// From the text as read from `path` (named in the errors).
CoreCatalogue parseCoreFile(const std::string& path, const std::string& text);
NamedWireTable parseWireFile(const std::string& path, const std::string& text);

// Which kind the file holds: a JSON object with "cores" or "wires", a CSV header with
// "ironArea" or "diameter".
CatalogueFileKind catalogueFileKind(const std::string& path, const std::string& text);

// Reads the file as its kind and writes what it holds ("FILE: 12 wires, 0.1 to 2 mm") to out.
// Throws CatalogueFileError.
void checkCatalogueFile(const std::string& path, std::ostream& out);

}  // namespace trafo
