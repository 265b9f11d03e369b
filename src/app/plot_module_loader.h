// Finds and opens the plot module, for --plot only.
#pragma once

#include <string>

#include "render/plot_chart.h"

namespace trafo {

// The module is $TRAFO_PLOT_MODULE when set, else trafo-plot.so beside the program (the build
// tree), else in the installed library folder relative to the program's. Throws
// std::runtime_error when the module cannot be had or the plot cannot be written.
void writePlotWithModule(const PlotSpec& spec, const std::string& path);

}  // namespace trafo
