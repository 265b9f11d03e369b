// The winding sheet of a finished design written as a PDF file.
#pragma once

#include <string>

#include "design/design_record.h"

namespace trafo {

// Written whole (a temporary name, then renamed); throws std::system_error when it cannot be.
void writeWindingSheet(const DesignRecord& record, const std::string& path);

}  // namespace trafo
