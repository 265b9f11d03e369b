// When no design passes the limits: for each core of the range, the design that came nearest to
// passing, the limits it is beyond and by how much.
#pragma once

#include <vector>

#include "explore/core_miss.h"
#include "explore/explored_design.h"
#include "explore/kept_designs.h"
#include "explore/ranking.h"

namespace trafo {

// The limits `design` is beyond, in the order of Limit; the rise's bound is the lower of the
// insulation's and the one asked.
std::vector<LimitExcess> excessesOf(const ExploredDesign& design, const DesignFilters& filters);

// How far the design is from passing: its largest excess, taken as a part of its bound (of 1
// for a bound under 1); 0 within every limit.
double missDistance(const ExploredDesign& design, const DesignFilters& filters);

// For each of `cores`, among its accepted designs the one whose largest excess, taken as a part
// of its bound (of 1 for a bound under 1), is the smallest; the first in the sweep's order
// among equals.
std::vector<CoreMiss> nearestMissesByCore(const KeptDesigns& accepted, const DesignFilters& filters,
                                          const std::vector<int>& cores);

}  // namespace trafo
