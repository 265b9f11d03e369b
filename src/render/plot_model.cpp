/*
 * Turns a plot's values into places, colours and texts in the chart's units, without measuring or
 * drawing anything. The ranges of the values come first, since the axes are rounded from them and
 * every data point is placed through the axes. Points are placed and coloured, then thinned if
 * there are too many; the front and the best mark are taken from the full input, so thinning can't
 * remove them. The legend is laid out last, to the right of the plot area.
 */
#include "render/plot_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <unordered_set>
#include <utility>

namespace trafo {

namespace {

// Margins around the plot area: the left one holds the y axis's numbers and title, the wide right
// one the legend.
constexpr double kLeft = 80;
constexpr double kRight = 190;
constexpr double kTop = 50;
constexpr double kBottom = 64;
// The colour bar's loop divides by 100.0 and 99.0 to match this count, so all three change
// together.
constexpr int kColourSteps = 100;

// Tick spacing 1, 2 or 5 times a power of ten, about six ticks over the values.
PlotAxis niceAxis(double low, double high) {
    // A single value has no range and would give the logarithm of zero below. The value 7 is
    // widened to 6.5 to 7.5, which gives a step of 0.2 and an axis from 6.4 to 7.6.
    if (!(high > low)) {
        low -= 0.5;
        high += 0.5;
    }
    const double rough = (high - low) / 6;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    double step = power;
    // Takes the first step not below the rough one. For 13 to 47 the rough step is 5.67 and the
    // power 1; 1, 2 and 5 are too small, so the step is 10 and the axis runs from 10 to 50.
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) break;
    }
    PlotAxis axis;
    axis.low = std::floor(low / step) * step;
    axis.high = std::ceil(high / step) * step;
    axis.step = step;
    return axis;
}

// Blue for the lowest value through green and yellow to red for the highest.
PlotColour ramp(double t) {
    t = std::clamp(t, 0.0, 1.0);
    constexpr std::array<std::array<double, 3>, 5> stops{{{0.19, 0.27, 0.78},
                                                          {0.10, 0.62, 0.85},
                                                          {0.30, 0.75, 0.35},
                                                          {0.95, 0.80, 0.15},
                                                          {0.85, 0.15, 0.12}}};
    const double scaled = t * (stops.size() - 1);
    // At t = 1 the scaled value is 4, and without the limit the next stop would lie past the
    // array; with i = 3 and f = 1 the last colour comes out exactly. At t = 0.6 it is 2.4: 40 % of
    // the way from the third stop to the fourth.
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(scaled), stops.size() - 2);
    const double f = scaled - static_cast<double>(i);
    return {stops[i][0] + (stops[i + 1][0] - stops[i][0]) * f,
            stops[i][1] + (stops[i + 1][1] - stops[i][1]) * f,
            stops[i][2] + (stops[i + 1][2] - stops[i][2]) * f};
}

// One dot a cell of the coarsest grid needed: the dots a later one would mostly cover go, the
// cloud keeps its shape.
std::vector<PlotDot> thinned(std::vector<PlotDot> dots) {
    if (dots.size() <= kPlotMostDots) return dots;
    // Each round starts again from all the dots with cells a quarter wider, until few enough cells
    // are occupied.
    for (double cell = 1;; cell *= 1.25) {
        std::unordered_set<std::uint64_t> taken;
        std::vector<PlotDot> kept;
        for (const PlotDot& dot : dots) {
            const auto column = static_cast<std::uint32_t>(std::floor(dot.at.x / cell));
            const auto row = static_cast<std::uint32_t>(std::floor(dot.at.y / cell));
            // Column and row share one key, the column in the upper 32 bits. With cells of 2, dots
            // at (101, 55) and (100.4, 54.2) both fall in column 50, row 27, and only the first is
            // kept.
            if (taken.insert(std::uint64_t{column} << 32 | row).second) kept.push_back(dot);
        }
        if (kept.size() <= kPlotMostDots) return kept;
    }
}

std::string tickText(double value, double step) {
    // Just enough decimals for the step: 0.2 gives one, 0.05 two, 10 none. The tiny addition keeps
    // a power of ten whose logarithm comes out slightly low from gaining a decimal.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

}  // namespace

PlotModel plotModel(const PlotSpec& spec) {
    PlotModel model;
    model.width = spec.width;
    model.height = spec.height;
    const double width = spec.width;
    const double height = spec.height;
    const double plotW = width - kLeft - kRight;
    const double plotH = height - kTop - kBottom;
    model.area = {kLeft, kTop, plotW, plotH};

    // The seeds are the wrong way round so that the first point replaces both. The y and colour
    // seeds are copied from them and must be set before the loop.
    double xLow = std::numeric_limits<double>::max();
    double xHigh = std::numeric_limits<double>::lowest();
    double yLow = xLow;
    double yHigh = xHigh;
    double cLow = xLow;
    double cHigh = xHigh;
    for (const PlotPoint& p : spec.points) {
        xLow = std::min(xLow, p.x);
        xHigh = std::max(xHigh, p.x);
        yLow = std::min(yLow, p.y);
        yHigh = std::max(yHigh, p.y);
        cLow = std::min(cLow, p.colour);
        cHigh = std::max(cHigh, p.colour);
    }
    // Without points the seeds would remain; 0 to 1 gives the empty chart ordinary axes.
    if (spec.points.empty()) {
        xLow = yLow = cLow = 0;
        xHigh = yHigh = cHigh = 1;
    }
    // References into the model: the ticks pushed through them below end up in its axes.
    PlotAxis& xs = model.xAxis = niceAxis(xLow, xHigh);
    PlotAxis& ys = model.yAxis = niceAxis(yLow, yHigh);
    auto px = [&](double x) { return kLeft + (x - xs.low) / (xs.high - xs.low) * plotW; };
    // Pixels grow downwards, so the axis's low value is at the bottom edge and the high one at the
    // top.
    auto py = [&](double y) { return kTop + plotH - (y - ys.low) / (ys.high - ys.low) * plotH; };
    auto placeOf = [&](const PlotPoint& p) { return PlotPlace{px(p.x), py(p.y)}; };
    auto colourOf = [&](double c) {
        // When all colour values are equal there is no range to divide by, and the middle of the
        // scale is used.
        return ramp(cHigh > cLow ? (c - cLow) / (cHigh - cLow) : 0.5);
    };

    // Adding the step repeatedly gathers rounding errors; half a step of slack keeps the last
    // tick, while the one after it is still left out.
    for (double x = xs.low; x <= xs.high + xs.step / 2; x += xs.step) {
        xs.ticks.push_back({x,
                            {{px(x), kTop}, {px(x), kTop + plotH}},
                            {tickText(x, xs.step), {px(x), kTop + plotH + 14}, 11, 0.5}});
    }
    for (double y = ys.low; y <= ys.high + ys.step / 2; y += ys.step) {
        ys.ticks.push_back({y,
                            {{kLeft, py(y)}, {kLeft + plotW, py(y)}},
                            {tickText(y, ys.step), {kLeft - 8, py(y)}, 11, 1}});
    }

    model.title = {spec.title, {width / 2, kTop / 2}, 16, 0.5, true};
    model.xTitle = {spec.xLabel, {kLeft + plotW / 2, height - 20}, 13, 0.5};
    model.yTitle = {spec.yLabel, {22, kTop + plotH / 2}, 13, 0.5, false, 90};

    std::vector<PlotDot> dots;
    dots.reserve(spec.points.size());
    for (const PlotPoint& p : spec.points) dots.push_back({placeOf(p), colourOf(p.colour)});
    // Thinned only after placing, because the cells are measured in chart units.
    model.points = thinned(std::move(dots));
    std::vector<PlotPoint> front;
    for (const PlotPoint& p : spec.points) {
        if (p.pareto) front.push_back(p);
    }
    // The front is drawn as one line in this order, so unsorted points would make it run back and
    // forth.
    std::sort(front.begin(), front.end(),
              [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
    for (const PlotPoint& p : front) model.front.push_back(placeOf(p));
    // An index beyond the points leaves the chart without a mark.
    if (spec.best && *spec.best < spec.points.size()) model.best = placeOf(spec.points[*spec.best]);

    PlotLegend& legend = model.legend;
    const double lx = kLeft + plotW + 30;
    const double barTop = kTop + 30;
    // The 160 leaves room for the two entries below. With a plot area 400 high the bar is 240, and
    // the entries stand at 360 and 386, above the area's lower edge at 450.
    const double barHeight = std::max(60.0, plotH - 160);
    legend.colourTitle = {spec.colourLabel, {lx - 10, kTop + 10}, 12, 0};
    // Runs from ramp(1) at the top to ramp(0) at the bottom; the extra half unit of height hides
    // seams between the boxes.
    for (int i = 0; i < kColourSteps; ++i) {
        legend.colourBar.push_back(
            {{lx, barTop + barHeight * i / 100.0, 18, barHeight / 100.0 + 0.5},
             ramp(1 - i / 99.0)});
    }
    // The extremes of the values themselves, not rounded outwards as on an axis; the step of 0.1
    // fixes one decimal.
    legend.highest = {tickText(cHigh, 0.1), {lx + 26, barTop}, 11, 0};
    legend.lowest = {tickText(cLow, 0.1), {lx + 26, barTop + barHeight}, 11, 0};
    const double entries = barTop + barHeight + 40;
    legend.frontSample = {{lx, entries}, {lx + 24, entries}};
    legend.frontEntry = {spec.frontLabel, {lx + 32, entries}, 12, 0};
    legend.bestSample = {lx + 12, entries + 26};
    legend.bestEntry = {spec.bestLabel, {lx + 32, entries + 26}, 12, 0};
    return model;
}

}  // namespace trafo
