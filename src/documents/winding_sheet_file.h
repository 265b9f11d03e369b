// The winding sheet of a finished design written as a PDF file.
#pragma once

#include <string>
#include <vector>

#include "design/design_record.h"

namespace trafo {

// The sheet is a PDF alone: its file name must end in .pdf (any case).
inline bool isWindingSheetPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ending == ".pdf";
}

// Written whole (a temporary name, then renamed); throws std::system_error when it cannot be.
void writeWindingSheet(const DesignRecord& record, const std::string& path);
// With the block of the windings' leads, a line each.
void writeWindingSheetWithLeads(const DesignRecord& record, const std::vector<std::string>& leads,
                                const std::string& path);

}  // namespace trafo
