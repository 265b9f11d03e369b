// The plot module's entry point: the chart's renderer (cairo, pango, fontconfig and what they
// load) is opened only when a plot is written.
#pragma once

#include <string>

#include "render/plot_chart.h"

namespace trafo {

inline constexpr const char* kPlotModuleFile = "trafo-plot.so";
inline constexpr const char* kWritePlotSymbol = "trafo_write_plot";

// Writes the chart; false with the reason in `error` when it cannot.
using WritePlotFunction = bool (*)(const PlotSpec& spec, const std::string& path,
                                   std::string& error);

}  // namespace trafo
