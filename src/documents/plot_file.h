// The explorer's chart written as a file.
#pragma once

#include <string>

#include "render/plot_chart.h"

namespace trafo {

// Written whole, the format by the extension: .svg, .png or .pdf. Throws std::runtime_error
// naming the file and the system's reason when it cannot be written.
void writePlot(const PlotSpec& spec, const std::string& path);

}  // namespace trafo
