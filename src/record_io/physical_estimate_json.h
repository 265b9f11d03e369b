// The physical estimate as JSON, beside the record's own (1992) figures.
#pragma once

#include <nlohmann/json.hpp>

#include "estimate/physical_estimate.h"

namespace trafo {

// {estimate: "physical", steel {grade, source, lossAt1T, lossAt15T}, buildingFactor,
// frequencyExponent, heatTransferCoefficient, ambient, status, rounds, the figures, windings}.
nlohmann::ordered_json physicalEstimateJson(const PhysicalEstimate& estimate,
                                            const EstimateSettings& settings);

}  // namespace trafo
