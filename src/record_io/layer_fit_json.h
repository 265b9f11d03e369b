// Whether each winding's turns fit the layers counted for it, as JSON.
#pragma once

#include <nlohmann/json.hpp>

#include "design/design_record.h"

namespace trafo {

// [{"winding": 0, "turnsFit": true, "turnsOver": 0}, ...] in winding order, as the layer plan
// counts them.
nlohmann::ordered_json layerFitJson(const DesignRecord& record);

}  // namespace trafo
