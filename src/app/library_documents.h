// `trafo library show NAME --sheet FILE.pdf --report FILE.pdf`: a saved design's winding sheet
// and its printed report as documents, made from the design computed again from what was asked
// (as `trafo design --sheet` makes the sheet, and the dialogue's print the report). The report
// is dated with the time the design was saved, so that it is the same each time it is made.
#pragma once

#include <optional>
#include <string>

#include "library/design_library.h"

namespace trafo {

struct LibraryDocuments {
    std::optional<std::string> sheet;   // a .pdf path
    std::optional<std::string> report;  // a .pdf path
};

// Throws UsageError for a path that does not end .pdf.
void checkLibraryDocuments(const LibraryDocuments& documents);

// Writes the documents asked for; a fault is said on standard error after `command`, status 1.
int writeLibraryDocuments(const char* command, const StoredDesign& design,
                          const LibraryDocuments& documents);

}  // namespace trafo
