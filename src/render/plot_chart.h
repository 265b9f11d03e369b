// A scatter chart of designs: points placed by two values and coloured by a third, the Pareto
// front drawn as a line, one point marked as the best, labelled axes and a legend.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trafo {

struct PlotPoint {
    double x = 0;
    double y = 0;
    double colour = 0;  // the value the colour scale shows
    bool pareto = false;
};

struct PlotSpec {
    std::string title;
    std::string xLabel;  // with its unit
    std::string yLabel;
    std::string colourLabel;
    std::string frontLabel;  // the legend's entries for the front's line and the best's ring
    std::string bestLabel;
    std::vector<PlotPoint> points;
    std::optional<std::size_t> best;  // index into points
    int width = 900;                  // in pixels (PNG) or points (SVG, PDF)
    int height = 600;
};

// The chart as the bytes of a document for `path`, the format by its extension: .svg, .png or
// .pdf. Throws std::runtime_error when the extension is none of them or cairo fails.
std::string renderPlot(const PlotSpec& spec, const std::string& path);

// True for the extensions renderPlot knows: .svg, .png, .pdf, in either case.
inline bool isPlotPath(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension == "svg" || extension == "png" || extension == "pdf";
}

}  // namespace trafo
