// A design computed from what was asked, as `trafo design` computes it, and the fields where two
// answers differ.
#pragma once

#include <string>
#include <vector>

#include "library/asked_design.h"

namespace trafo {

struct ComputedDesign {
    DesignRecord record;
    PassOutcome outcome;
    std::string json;  // as `trafo design` prints it, with its last line break
};

// One design pass from the start-up record with the asked mains settings.
ComputedDesign computeDesign(const AskedDesign& asked);

// The answer of `trafo design` for a pass, as text.
std::string designAnswerText(const DesignRecord& record, const PassOutcome& outcome);

// The fields whose values differ between two design answers (JSON texts), by their paths
// ("windings[1].turns", "outcome.status"), in the first one's order, then those only in the
// second. Empty when they are the same.
std::vector<std::string> differingFields(const std::string& stored, const std::string& computed);

// A design JSON's asked values, the interlayers chosen so that it recomputes to what the
// JSON holds, when either choice does.
AskedDesign askedOfDesignJson(const std::string& json);

}  // namespace trafo
