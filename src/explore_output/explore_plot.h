// The explorer's plot: every kept design as a point of efficiency against total mass (or
// material cost), coloured by temperature rise, the Pareto front and the best design marked.
#pragma once

#include <string>

#include "explore_output/explore_report.h"
#include "render/plot_chart.h"

namespace trafo {

PlotSpec explorePlotSpec(const ExploreRun& run);

inline bool isExplorePlotPath(const std::string& path) {
    return isPlotPath(path);
}

}  // namespace trafo
