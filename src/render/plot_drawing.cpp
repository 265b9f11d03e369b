// The chart's geometry: frame, ticks, points, front, best mark, colour scale and legend.
#include "render/plot_drawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace trafo {

namespace {

constexpr double kLeft = 80;
constexpr double kRight = 190;
constexpr double kTop = 50;
constexpr double kBottom = 64;
constexpr double kPointRadius = 3;

struct Span {
    double low = 0;
    double high = 1;
    double step = 1;
};

// Tick spacing 1, 2 or 5 times a power of ten, about six ticks over the values.
Span niceSpan(double low, double high) {
    if (!(high > low)) {
        low -= 0.5;
        high += 0.5;
    }
    const double rough = (high - low) / 6;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) break;
    }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// Blue for the lowest value through green and yellow to red for the highest.
std::array<double, 3> ramp(double t) {
    t = std::clamp(t, 0.0, 1.0);
    constexpr std::array<std::array<double, 3>, 5> stops{{{0.19, 0.27, 0.78},
                                                          {0.10, 0.62, 0.85},
                                                          {0.30, 0.75, 0.35},
                                                          {0.95, 0.80, 0.15},
                                                          {0.85, 0.15, 0.12}}};
    const double scaled = t * (stops.size() - 1);
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(scaled), stops.size() - 2);
    const double f = scaled - static_cast<double>(i);
    return {stops[i][0] + (stops[i + 1][0] - stops[i][0]) * f,
            stops[i][1] + (stops[i + 1][1] - stops[i][1]) * f,
            stops[i][2] + (stops[i + 1][2] - stops[i][2]) * f};
}

std::string tickText(double value, double step) {
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

class Writer {
  public:
    explicit Writer(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {}
    ~Writer() { g_object_unref(layout_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Places text with its anchor (0 left, 0.5 centre, 1 right) at x and its middle at y.
    void text(const std::string& text, double x, double y, double size, double anchor,
              bool bold = false, double angle = 0) {
        PangoFontDescription* font = pango_font_description_from_string("Sans");
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        pango_layout_set_font_description(layout_, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout_, text.c_str(), -1);
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(layout_, &width, &height);
        const double baseline =
            pango_layout_get_baseline(layout_) / static_cast<double>(PANGO_SCALE);
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_rotate(cr_, -angle * M_PI / 180);
        cairo_move_to(cr_, -anchor * width, -height / 2.0);
        pango_cairo_show_layout(cr_, layout_);
        cairo_restore(cr_);
        // The path is no part of the saved state: without this the next arc would start with a
        // line from the text's corner.
        cairo_new_path(cr_);
        const double dx = -anchor * width;
        const double dy = -height / 2.0 + baseline;
        const double a = -angle * M_PI / 180;
        placed.push_back({x + dx * std::cos(a) - dy * std::sin(a),
                          y + dx * std::sin(a) + dy * std::cos(a), size, angle, text});
    }

    std::vector<PlacedText> placed;

  private:
    cairo_t* cr_;
    PangoLayout* layout_;
};

}  // namespace

std::vector<PlacedText> drawPlot(cairo_t* cr, const PlotSpec& spec) {
    const double width = spec.width;
    const double height = spec.height;
    const double plotW = width - kLeft - kRight;
    const double plotH = height - kTop - kBottom;
    Writer writer(cr);

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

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
    if (spec.points.empty()) {
        xLow = yLow = cLow = 0;
        xHigh = yHigh = cHigh = 1;
    }
    const Span xs = niceSpan(xLow, xHigh);
    const Span ys = niceSpan(yLow, yHigh);
    auto px = [&](double x) { return kLeft + (x - xs.low) / (xs.high - xs.low) * plotW; };
    auto py = [&](double y) { return kTop + plotH - (y - ys.low) / (ys.high - ys.low) * plotH; };
    auto colourOf = [&](double c) {
        return ramp(cHigh > cLow ? (c - cLow) / (cHigh - cLow) : 0.5);
    };

    // Grid, ticks and their numbers.
    cairo_set_line_width(cr, 1);
    for (double x = xs.low; x <= xs.high + xs.step / 2; x += xs.step) {
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_move_to(cr, px(x), kTop);
        cairo_line_to(cr, px(x), kTop + plotH);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        writer.text(tickText(x, xs.step), px(x), kTop + plotH + 14, 11, 0.5);
    }
    for (double y = ys.low; y <= ys.high + ys.step / 2; y += ys.step) {
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_move_to(cr, kLeft, py(y));
        cairo_line_to(cr, kLeft + plotW, py(y));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        writer.text(tickText(y, ys.step), kLeft - 8, py(y), 11, 1);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, kLeft, kTop, plotW, plotH);
    cairo_stroke(cr);

    // Titles.
    writer.text(spec.title, width / 2, kTop / 2, 16, 0.5, true);
    writer.text(spec.xLabel, kLeft + plotW / 2, height - 20, 13, 0.5);
    writer.text(spec.yLabel, 22, kTop + plotH / 2, 13, 0.5, false, 90);

    // The points, the front over them, the best design on top.
    for (const PlotPoint& p : spec.points) {
        const std::array<double, 3> c = colourOf(p.colour);
        cairo_set_source_rgba(cr, c[0], c[1], c[2], 0.75);
        cairo_arc(cr, px(p.x), py(p.y), kPointRadius, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    std::vector<PlotPoint> front;
    for (const PlotPoint& p : spec.points) {
        if (p.pareto) front.push_back(p);
    }
    std::sort(front.begin(), front.end(),
              [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
    cairo_new_path(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.8);
    for (std::size_t i = 0; i < front.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, px(front[i].x), py(front[i].y));
        } else {
            cairo_line_to(cr, px(front[i].x), py(front[i].y));
        }
    }
    cairo_stroke(cr);
    if (spec.best && *spec.best < spec.points.size()) {
        const PlotPoint& b = spec.points[*spec.best];
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_new_path(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_arc(cr, px(b.x), py(b.y), 8, 0, 2 * M_PI);
        cairo_stroke(cr);
    }

    // Legend: the colour scale, the front, the best design.
    const double lx = kLeft + plotW + 30;
    const double barTop = kTop + 30;
    const double barHeight = std::max(60.0, plotH - 160);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    writer.text(spec.colourLabel, lx - 10, kTop + 10, 12, 0);
    for (int i = 0; i < 100; ++i) {
        const std::array<double, 3> c = ramp(1 - i / 99.0);
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        cairo_rectangle(cr, lx, barTop + barHeight * i / 100.0, 18, barHeight / 100.0 + 0.5);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    writer.text(tickText(cHigh, 0.1), lx + 26, barTop, 11, 0);
    writer.text(tickText(cLow, 0.1), lx + 26, barTop + barHeight, 11, 0);
    const double entries = barTop + barHeight + 40;
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1.8);
    cairo_move_to(cr, lx, entries);
    cairo_line_to(cr, lx + 24, entries);
    cairo_stroke(cr);
    writer.text("Pareto front", lx + 32, entries, 12, 0);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, lx + 12, entries + 26, 8, 0, 2 * M_PI);
    cairo_stroke(cr);
    writer.text("best design", lx + 32, entries + 26, 12, 0);
    return writer.placed;
}

}  // namespace trafo
