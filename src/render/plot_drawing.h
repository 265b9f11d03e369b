// Draws a chart on a cairo context; the texts placed are handed back, so that a format whose
// surface draws text as outlines can carry them as text too.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "render/plot_model.h"

namespace trafo {

struct PlacedText {
    double x = 0;  // the left end of the baseline
    double y = 0;
    double size = 0;
    double angle = 0;  // degrees, counter-clockwise
    std::string text;
};

std::vector<PlacedText> drawPlot(cairo_t* cr, const PlotModel& model);

}  // namespace trafo
