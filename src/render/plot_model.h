// What the chart shows, before it is drawn: the axes' ranges with their ticks and grid lines,
// the points' places and colours, the front's line, the best design's mark and the legend, all
// in the chart's own units (pixels or points from its top left). Texts carry where they are
// anchored; their extents are the drawing's, which measures them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "render/plot_chart.h"

namespace trafo {

struct PlotColour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

struct PlotPlace {
    double x = 0;
    double y = 0;
};

struct PlotLine {
    PlotPlace from;
    PlotPlace to;
};

struct PlotBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// A text with its anchor at `at`: the anchor 0 puts its left end there, 0.5 its centre, 1 its
// right end; its middle is at the height of `at`, and it turns counter-clockwise about it.
struct PlotText {
    std::string text;
    PlotPlace at;
    double size = 0;
    double anchor = 0;
    bool bold = false;
    double angle = 0;  // degrees
};

struct PlotTick {
    double value = 0;
    PlotLine grid;  // across the plot area
    PlotText label;
};

struct PlotAxis {
    double low = 0;  // the values at the plot area's edges
    double high = 1;
    double step = 1;  // between ticks
    std::vector<PlotTick> ticks;
};

struct PlotDot {
    PlotPlace at;
    PlotColour colour;
};

struct PlotColourStep {
    PlotBox box;
    PlotColour colour;
};

// The colour scale, highest at the top, and what the front's line and the best design's ring
// stand for.
struct PlotLegend {
    PlotText colourTitle;
    std::vector<PlotColourStep> colourBar;
    PlotText highest;
    PlotText lowest;
    PlotLine frontSample;
    PlotText frontEntry;
    PlotPlace bestSample;
    PlotText bestEntry;
};

struct PlotModel {
    double width = 0;
    double height = 0;
    PlotBox area;  // the plot area, framed
    PlotAxis xAxis;
    PlotAxis yAxis;
    PlotText title;
    PlotText xTitle;
    PlotText yTitle;
    // The chart's points in their order; of a cloud of more than kPlotMostDots, one a cell of a
    // grid just fine enough to leave at most that many (the first point of each cell).
    std::vector<PlotDot> points;
    std::vector<PlotPlace> front;  // the Pareto front from left to right
    std::optional<PlotPlace> best;
    PlotLegend legend;
};

inline constexpr double kPlotPointRadius = 3;
inline constexpr double kPlotBestRingRadius = 8;
// A dot takes some 270 bytes of SVG: this many keep the chart's file well under a megabyte.
inline constexpr std::size_t kPlotMostDots = 2500;

PlotModel plotModel(const PlotSpec& spec);

}  // namespace trafo
