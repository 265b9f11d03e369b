// The record of a design the explorer shows, made again by the pass the sweep ran, and what its
// layers say of its turns.
#pragma once

#include "design/design_record.h"
#include "explore/explored_design.h"
#include "explore_output/explore_report.h"

namespace trafo {

// The record trafo design prints for the design's answers.
void remakeRecord(DesignRecord& record, const ExploreRun& run, const ExploredDesign& design);

// The most turns any winding has beyond the layers counted for it; 0 when every winding's
// layers hold its turns.
double mostTurnsOverLayers(const DesignRecord& record);

}  // namespace trafo
