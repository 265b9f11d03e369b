// The leads each winding brings out (start, the taps, finish), as JSON beside the record.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "design/design_record.h"
#include "design/winding_forms.h"

namespace trafo {

// [{"winding": k, "form": "plain"|"centre-tapped"|"dual-halves", "leads": [{"lead": "start",
// "turn": 0}, {"lead": "tap", "turn": n1}, {"lead": "finish", "turn": n}]}] for the primary and
// each secondary of the record; a lead's turn is the count of turns wound before it. The two
// halves of a dual primary have a lead "half" each and the primary "connections": series and
// parallel, the mains voltage and which leads join. `primaryTaps`: the mains voltages of the
// primary's taps below its finish (the record's primary voltage), each a lead with its voltage.
nlohmann::ordered_json windingLeadsJson(const DesignRecord& record, const WindingForms& forms,
                                        const std::vector<double>& primaryTaps = {});

}  // namespace trafo
