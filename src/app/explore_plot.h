// The explorer's plot: every kept design as a point of efficiency against total mass (or
// material cost), coloured by temperature rise, the Pareto front and the best design marked.
#pragma once

#include <string>

#include "app/explore_report.h"
#include "render/plot_chart.h"

namespace trafo {

PlotSpec explorePlotSpec(const ExploreRun& run);

// Throws std::runtime_error when the file cannot be written.
void writeExplorePlot(const ExploreRun& run, const std::string& path);

inline bool isExplorePlotPath(const std::string& path) {
    return isPlotPath(path);
}

}  // namespace trafo
