// The winding sheet's block of leads: a line for each winding with its start mark, taps and
// finish by turn, how a dual primary's halves connect for each mains, and each DC output's
// rectifier with the figures simulated for it.
#pragma once

#include <string>
#include <vector>

#include "dc_design/dc_output_design.h"
#include "design/design_record.h"
#include "design/winding_forms.h"

namespace trafo {

std::vector<std::string> windingLeadLines(const DesignRecord& record, const WindingForms& forms,
                                          const std::vector<double>& primaryTaps,
                                          const std::vector<DcOutputDesign>& dcOutputs);

}  // namespace trafo
