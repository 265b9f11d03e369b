// The options of DC outputs for `trafo design` and `trafo explore`: --dc U,I[,KIND][,FILTER],
// --diode-drop, --ripple, --capacitor and --dc-tolerance, each parsed into a DcRequirement.
#pragma once

#include <string_view>

#include "cli/option_table.h"
#include "dc_design/dc_requirement.h"

namespace trafo {

// "15,0.5,dual,capacitor": the DC voltage and current (each above 0), the rectifier (bridge,
// centre-tap, half-wave or dual; bridge when left out) and the filter (capacitor or choke;
// capacitor when left out). std::invalid_argument naming `option` for a text it refuses, a
// half-wave rectifier with a choke among them.
DcOutput parseDcOutput(std::string_view option, std::string_view text);

// The rows, in the order --help shows them; each takes its value into `dc`. They stay out of
// the usage line, which is the same as without them; --help lists them.
OptionTable dcOutputRows(DcRequirement& dc);

// The words of a kind and a filter, as the JSON writes them.
const char* rectifierKindName(RectifierKind kind);
const char* rectifierFilterName(RectifierFilter filter);

}  // namespace trafo
