// The name of a design on documents and print jobs: "trafo EI 20x25 230 V".
#pragma once

#include <string>

#include "design/design_record.h"

namespace trafo {

// "trafo", the core's name without its trailing blanks, and the primary voltage.
std::string designTitle(const DesignRecord& record);

}  // namespace trafo
