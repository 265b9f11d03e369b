// The leads each winding brings out (start, the taps, finish), as JSON beside the record.
#pragma once

#include <nlohmann/json.hpp>

#include "design/design_record.h"
#include "design/winding_forms.h"

namespace trafo {

// [{"winding": k, "form": "plain"|"centre-tapped", "leads": [{"lead": "start", "turn": 0},
// {"lead": "tap", "turn": n1}, {"lead": "finish", "turn": n}]}] for the primary and each
// secondary of the record; a lead's turn is the count of turns wound before it.
nlohmann::ordered_json windingLeadsJson(const DesignRecord& record, const WindingForms& forms);

}  // namespace trafo
