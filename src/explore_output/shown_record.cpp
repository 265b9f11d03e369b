/*
 * Makes a design's record again from the run's mains, the design's requirement and its answers,
 * and measures how far a record's turns exceed its layers.
 */
#include "explore_output/shown_record.h"

#include <algorithm>

#include "design/design_pass.h"
#include "design/layer_plan.h"
#include "design/winding_index.h"

namespace trafo {

const DesignRequirement& requirementOfDesign(const ExploreRun& run, const ExploredDesign& design) {
    if (run.designed) {
        for (const auto& [shown, requirement] : *run.designed) {
            // Matched by address: a copy of a listed design gets the requirement of the whole
            // space instead.
            if (shown == &design) return requirement;
        }
    }
    return run.options.space.requirement;
}

void remakeRecord(DesignRecord& record, const ExploreRun& run, const ExploredDesign& design) {
    initialiseRecord(record, run.options.space.mains);
    runDesignPass(record, requirementOfDesign(run, design), answersOf(design));
}

double mostTurnsOverLayers(const DesignRecord& record) {
    double most = 0;
    // The bound is inclusive: two secondaries mean windings 0, 1 and 2.
    for (double k = 0; k <= record.secondaryCount; ++k) {
        most = std::max(most, layerFit(windingAt(record, k), record.core.windowWidth).turnsOver);
    }
    return most;
}

}  // namespace trafo
