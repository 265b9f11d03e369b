// The interlayer material as the winding page and the printed report show it.
#pragma once

#include <string_view>

#include "design/design_record.h"
#include "design/winding_build.h"

namespace trafo {

// The material text with its leading blanks.
std::string_view interlayerMaterial(Interlayer interlayer);

// The material text of winding k.
std::string_view interlayerMaterial(const DesignRecord& record, double k);

}  // namespace trafo
