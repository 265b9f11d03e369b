// The answer `trafo design` prints for one pass: the record, its bill of materials when the
// design is accepted, and where the pass ended.
#pragma once

#include <nlohmann/json.hpp>

#include "design/design_pass.h"
#include "design/design_record.h"

namespace trafo {

// Where the pass ended, as the dialogue would meet it: {"status": "accepted"}, or the reason.
nlohmann::ordered_json outcomeToJson(const PassOutcome& outcome);

// The record's fields, "bill" for an accepted design, then "outcome".
nlohmann::ordered_json designAnswerJson(const DesignRecord& record, const PassOutcome& outcome);

}  // namespace trafo
