// Whether each winding's turns fit the layers counted for it, as JSON.
#pragma once

#include <nlohmann/json.hpp>

#include "design/layer_plan.h"

namespace trafo {

// [{"winding": 0, "turnsFit": true, "turnsOver": 0}, ...] in winding order.
nlohmann::ordered_json layerFitJson(const LayerPlan& plan);

}  // namespace trafo
