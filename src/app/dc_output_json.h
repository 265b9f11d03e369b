// A design's DC outputs as JSON: what was asked, the AC winding and how it came about, the
// capacitor and the simulated rectifier at low, nominal and high mains.
#pragma once

#include <nlohmann/json.hpp>

#include "dc_design/dc_output_design.h"
#include "dc_design/dc_requirement.h"

namespace trafo {

nlohmann::ordered_json dcOutputsJson(const DcRequirement& dc,
                                     const std::vector<DcOutputDesign>& outputs);

}  // namespace trafo
