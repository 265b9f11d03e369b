// The design pass's steps on the dialogue's record, taken from the screens' requirement and
// answers. The screens run them in the pass's order, between their questions.
#pragma once

#include "design/design_pass.h"
#include "dialogue/dialogue.h"

namespace trafo {

// The step as calculation steps of the console, one for each of its pieces: a floating-point
// fault becomes the run-time error at the caller's place.
inline bool calculateStep(Dialogue& d, DesignStep step, Where where = Where::current()) {
    return runDesignStep(
        step, d.record, d.requirement, d.answers, d.outcome,
        [&](const DesignStepPiece& piece) { return d.console.calculate(piece, where); });
}

// The step piece by piece through `each` (see runDesignStep), for a screen that shows each
// winding's piece as it is done.
template <typename Each>
bool runStepPieces(Dialogue& d, DesignStep step, Each&& each) {
    return runDesignStep(step, d.record, d.requirement, d.answers, d.outcome, each);
}

// A step that only compares and stores the answers: no calculation step of its own.
inline bool takeStep(Dialogue& d, DesignStep step) {
    return runDesignStep(step, d.record, d.requirement, d.answers, d.outcome);
}

}  // namespace trafo
