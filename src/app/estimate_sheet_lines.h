// What the winding sheet says of the physical estimate: the estimate and its steel named, and
// its figures.
#pragma once

#include <string>
#include <vector>

#include "design/design_record.h"
#include "estimate/physical_estimate.h"

namespace trafo {

std::vector<std::string> estimateSheetLines(const DesignRecord& record,
                                            const PhysicalEstimate& estimate,
                                            const EstimateSettings& settings);

}  // namespace trafo
