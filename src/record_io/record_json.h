// The design record as a JSON object, every field by its name in the code.
#pragma once

#include <nlohmann/json.hpp>

#include "design/design_record.h"

namespace trafo {

// `windings` from index 0 to floor(N); `core` with the fields copied from the catalogue row.
nlohmann::ordered_json recordToJson(const DesignRecord& record);

}  // namespace trafo
