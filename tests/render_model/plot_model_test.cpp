// The chart's content without drawing it: the axes' ticks reach both ends of the plot area with
// a grid line each, the points sit where their values put them, the front runs left to right
// through the front's points, the best design is marked and the legend names the colours.
#include "render/plot_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace trafo {
namespace {

PlotSpec fourDesigns() {
    PlotSpec spec;
    spec.title = "designs";
    spec.xLabel = "mass";
    spec.yLabel = "efficiency";
    spec.colourLabel = "rise";
    spec.frontLabel = "front";
    spec.bestLabel = "best";
    spec.points = {
        {1.0, 80, 20, true}, {2.5, 85, 30, true}, {4.0, 83, 40, false}, {3.0, 90, 50, true}};
    spec.best = 3;
    return spec;
}

std::vector<std::string> labelsOf(const PlotAxis& axis) {
    std::vector<std::string> labels;
    for (const PlotTick& tick : axis.ticks) labels.push_back(tick.label.text);
    return labels;
}

TEST(PlotModel, TicksRunFromEdgeToEdgeOfThePlotArea) {
    const PlotModel model = plotModel(fourDesigns());
    const PlotBox& area = model.area;
    EXPECT_EQ(labelsOf(model.xAxis),
              (std::vector<std::string>{"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0"}));
    EXPECT_EQ(labelsOf(model.yAxis),
              (std::vector<std::string>{"80", "82", "84", "86", "88", "90"}));
    const PlotTick& left = model.xAxis.ticks.front();
    const PlotTick& right = model.xAxis.ticks.back();
    EXPECT_DOUBLE_EQ(left.grid.from.x, area.left);
    EXPECT_NEAR(right.grid.from.x, area.left + area.width, 1e-9);
    const PlotTick& bottom = model.yAxis.ticks.front();
    const PlotTick& top = model.yAxis.ticks.back();
    EXPECT_DOUBLE_EQ(bottom.grid.from.y, area.top + area.height);
    EXPECT_NEAR(top.grid.from.y, area.top, 1e-9);
    // A grid line per tick across the whole area, its number beside it: under the x axis,
    // left of the y axis.
    for (const PlotTick& tick : model.xAxis.ticks) {
        EXPECT_EQ(tick.grid.from.x, tick.grid.to.x);
        EXPECT_EQ(tick.grid.from.y, area.top);
        EXPECT_EQ(tick.grid.to.y, area.top + area.height);
        EXPECT_EQ(tick.label.at.x, tick.grid.from.x);
        EXPECT_GT(tick.label.at.y, area.top + area.height);
    }
    for (const PlotTick& tick : model.yAxis.ticks) {
        EXPECT_EQ(tick.grid.from.y, tick.grid.to.y);
        EXPECT_EQ(tick.grid.from.x, area.left);
        EXPECT_EQ(tick.grid.to.x, area.left + area.width);
        EXPECT_EQ(tick.label.at.y, tick.grid.from.y);
        EXPECT_LT(tick.label.at.x, area.left);
        EXPECT_EQ(tick.label.anchor, 1);  // right-aligned against the axis
    }
}

TEST(PlotModel, PointsFrontAndBestWhereTheirValuesPutThem) {
    const PlotModel model = plotModel(fourDesigns());
    const PlotBox& area = model.area;
    ASSERT_EQ(model.points.size(), 4u);
    // x 1..4 over the width, y 80..90 up the height.
    EXPECT_DOUBLE_EQ(model.points[0].at.x, area.left);
    EXPECT_DOUBLE_EQ(model.points[0].at.y, area.top + area.height);
    EXPECT_DOUBLE_EQ(model.points[1].at.x, area.left + area.width / 2);
    EXPECT_DOUBLE_EQ(model.points[1].at.y, area.top + area.height / 2);
    ASSERT_TRUE(model.best);
    EXPECT_DOUBLE_EQ(model.best->x, model.points[3].at.x);
    EXPECT_DOUBLE_EQ(model.best->y, area.top);
    // The front: the three front points from left to right, the one off the front left out.
    ASSERT_EQ(model.front.size(), 3u);
    EXPECT_EQ(model.front[0].x, model.points[0].at.x);
    EXPECT_EQ(model.front[1].x, model.points[1].at.x);
    EXPECT_EQ(model.front[2].x, model.points[3].at.x);
    // Coloured from blue for the coolest to red for the hottest.
    EXPECT_GT(model.points[0].colour.blue, model.points[0].colour.red);
    EXPECT_GT(model.points[3].colour.red, model.points[3].colour.blue);
}

TEST(PlotModel, LegendNamesTheColourScaleTheFrontAndTheBest) {
    const PlotModel model = plotModel(fourDesigns());
    const PlotLegend& legend = model.legend;
    EXPECT_EQ(legend.colourTitle.text, "rise");
    EXPECT_EQ(legend.highest.text, "50.0");
    EXPECT_EQ(legend.lowest.text, "20.0");
    EXPECT_LT(legend.highest.at.y, legend.lowest.at.y);
    ASSERT_EQ(legend.colourBar.size(), 100u);
    // The bar's top step has the hottest point's colour, its bottom the coolest's.
    const PlotColour& top = legend.colourBar.front().colour;
    const PlotColour& bottom = legend.colourBar.back().colour;
    EXPECT_DOUBLE_EQ(top.red, model.points[3].colour.red);
    EXPECT_DOUBLE_EQ(top.blue, model.points[3].colour.blue);
    EXPECT_DOUBLE_EQ(bottom.red, model.points[0].colour.red);
    EXPECT_DOUBLE_EQ(bottom.blue, model.points[0].colour.blue);
    EXPECT_EQ(legend.frontEntry.text, "front");
    EXPECT_EQ(legend.bestEntry.text, "best");
    EXPECT_GT(legend.frontEntry.at.x, legend.frontSample.to.x);
    EXPECT_EQ(legend.bestEntry.at.y, legend.bestSample.y);
    EXPECT_GT(legend.colourBar.front().box.left, model.area.left + model.area.width);
    EXPECT_EQ(model.title.text, "designs");
    EXPECT_EQ(model.xTitle.text, "mass");
    EXPECT_EQ(model.yTitle.text, "efficiency");
    EXPECT_EQ(model.yTitle.angle, 90);
}

// No designs, one design, a best index past the points: the axes still have ticks at both ends
// and nothing is marked that is not there.
TEST(PlotModel, FewOrNoPoints) {
    PlotSpec none;
    none.best = 0;
    const PlotModel empty = plotModel(none);
    EXPECT_TRUE(empty.points.empty());
    EXPECT_TRUE(empty.front.empty());
    EXPECT_FALSE(empty.best);
    EXPECT_EQ(labelsOf(empty.xAxis),
              (std::vector<std::string>{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));

    PlotSpec one;
    one.points = {{5, 90, 30, true}};
    one.best = 0;
    const PlotModel single = plotModel(one);
    ASSERT_TRUE(single.best);
    // Half a unit either side of the one value, out to the next ticks.
    EXPECT_EQ(labelsOf(single.xAxis).front(), "4.4");
    EXPECT_EQ(labelsOf(single.xAxis).back(), "5.6");
    EXPECT_DOUBLE_EQ(single.best->x, single.area.left + single.area.width / 2);
    ASSERT_EQ(single.front.size(), 1u);

    PlotSpec past = fourDesigns();
    past.best = 4;
    EXPECT_FALSE(plotModel(past).best);
}

// A cloud of many thousands of designs (a band of efficiency falling with mass, as a sweep
// gives) keeps at most kPlotMostDots dots, each where one of its points is, none of the cloud
// far from one, and the whole front and the best design as they were.
TEST(PlotModel, ACloudOfManyThousandsIsThinnedToItsShape) {
    PlotSpec spec = fourDesigns();
    spec.points.clear();
    std::uint32_t random = 12345;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return (random >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < 60000; ++i) {
        const double mass = 0.8 + 16 * next() * next();
        spec.points.push_back({mass, 90 - mass + 6 * next(), 20 + 40 * next(), false});
    }
    for (const double mass : {0.8, 2.0, 5.0, 10.0}) spec.points.push_back({mass, 97, 30, true});
    spec.best = spec.points.size() - 4;
    const PlotModel model = plotModel(spec);
    EXPECT_LE(model.points.size(), kPlotMostDots);
    EXPECT_GT(model.points.size(), kPlotMostDots / 2);
    ASSERT_EQ(model.front.size(), 4u);
    ASSERT_TRUE(model.best);
    EXPECT_EQ(model.best->x, model.front.front().x);
    // Every point of the cloud has a dot within a few dot widths.
    const auto nearestDot = [&model](double x, double y) {
        double nearest = 1e9;
        for (const PlotDot& dot : model.points) {
            nearest = std::min(nearest, std::hypot(dot.at.x - x, dot.at.y - y));
        }
        return nearest;
    };
    const PlotBox& area = model.area;
    const auto px = [&](double x) {
        return area.left +
               (x - model.xAxis.low) / (model.xAxis.high - model.xAxis.low) * area.width;
    };
    const auto py = [&](double y) {
        return area.top + area.height -
               (y - model.yAxis.low) / (model.yAxis.high - model.yAxis.low) * area.height;
    };
    for (std::size_t i = 0; i < spec.points.size(); i += 97) {
        EXPECT_LT(nearestDot(px(spec.points[i].x), py(spec.points[i].y)), 6 * kPlotPointRadius)
            << "point " << i;
    }
    // The dots are points of the cloud, in its order.
    std::size_t at = 0;
    for (const PlotDot& dot : model.points) {
        while (at < spec.points.size() && (std::abs(px(spec.points[at].x) - dot.at.x) > 1e-9 ||
                                           std::abs(py(spec.points[at].y) - dot.at.y) > 1e-9)) {
            ++at;
        }
        ASSERT_LT(at, spec.points.size());
        ++at;
    }
}

}  // namespace
}  // namespace trafo
