// The chart's geometry drawn as the model places it: frame, ticks, points, front, best mark,
// colour scale and legend.
#include "render/plot_drawing.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "render/document_fonts.h"

namespace trafo {

namespace {

PangoLayout* newLayout(cairo_t* cr) {
    // The font set-up runs before pango makes the layout; keeping both in one function lets
    // Writer's initialiser list do them in that order.
    render::useDocumentFonts();
    return pango_cairo_create_layout(cr);
}

// Puts texts on the context and remembers where each one landed. One layout is reused for all of
// them. The class owns that layout and only borrows the context; a copy would release the layout
// twice, hence no copying.
class Writer {
  public:
    explicit Writer(cairo_t* cr) : cr_(cr), layout_(newLayout(cr)) {}
    ~Writer() { g_object_unref(layout_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Draws in whatever source colour the caller has set.
    void text(const PlotText& placed) {
        PangoFontDescription* font = pango_font_description_from_string("Sans");
        // An absolute size is in the context's own units, so no screen resolution is multiplied in
        // and the size matches the model's coordinates.
        pango_font_description_set_absolute_size(font, placed.size * PANGO_SCALE);
        if (placed.bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        pango_layout_set_font_description(layout_, font);
        // The layout keeps its own copy of the description, so this one can go at once.
        pango_font_description_free(font);
        pango_layout_set_text(layout_, placed.text.c_str(), -1);
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(layout_, &width, &height);
        const double baseline =
            pango_layout_get_baseline(layout_) / static_cast<double>(PANGO_SCALE);
        const double x = placed.at.x;
        const double y = placed.at.y;
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        // With y growing downwards a positive cairo angle turns clockwise, while the model's
        // angles are counter-clockwise: hence the minus.
        cairo_rotate(cr_, -placed.angle * M_PI / 180);
        // The layout is drawn from its top left corner. A text 40 wide and 14 high with the anchor
        // 0.5 starts at (-20, -7) from its place.
        cairo_move_to(cr_, -placed.anchor * width, -height / 2.0);
        pango_cairo_show_layout(cr_, layout_);
        cairo_restore(cr_);
        // The path is no part of the saved state: without this the next arc would start with a
        // line from the text's corner.
        cairo_new_path(cr_);
        // The rotation above is repeated by hand to get the left end of the baseline in the
        // chart's coordinates. For that 40 by 14 text with its baseline 11 down, dx is -20 and dy
        // is 4; at 90 degrees it lands at (x + 4, y + 20).
        const double dx = -placed.anchor * width;
        const double dy = -height / 2.0 + baseline;
        const double a = -placed.angle * M_PI / 180;
        this->placed.push_back({x + dx * std::cos(a) - dy * std::sin(a),
                                y + dx * std::sin(a) + dy * std::cos(a), placed.size, placed.angle,
                                placed.text});
    }

    std::vector<PlacedText> placed;

  private:
    cairo_t* cr_;
    PangoLayout* layout_;
};

void line(cairo_t* cr, const PlotLine& line) {
    cairo_move_to(cr, line.from.x, line.from.y);
    cairo_line_to(cr, line.to.x, line.to.y);
}

// Only adds to the path. An arc is joined to a current point if there is one, so callers clear the
// path first.
void ring(cairo_t* cr, const PlotPlace& at) {
    cairo_arc(cr, at.x, at.y, kPlotBestRingRadius, 0, 2 * M_PI);
}

}  // namespace

// Later shapes cover earlier ones, so the order of the blocks is the stacking order. The texts
// come back in the order they were drawn.
std::vector<PlacedText> drawPlot(cairo_t* cr, const PlotModel& model) {
    Writer writer(cr);

    // The background has to be painted: a new RGB24 image is black.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Grid, ticks and their numbers.
    cairo_set_line_width(cr, 1);
    for (const PlotAxis* axis : {&model.xAxis, &model.yAxis}) {
        for (const PlotTick& tick : axis->ticks) {
            cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
            line(cr, tick.grid);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            writer.text(tick.label);
        }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The frame comes after the grid because the outermost grid lines lie on the plot area's edges
    // and would otherwise show over it.
    cairo_rectangle(cr, model.area.left, model.area.top, model.area.width, model.area.height);
    cairo_stroke(cr);

    writer.text(model.title);
    writer.text(model.xTitle);
    writer.text(model.yTitle);

    // The points, the front over them, the best design on top.
    for (const PlotDot& dot : model.points) {
        cairo_set_source_rgba(cr, dot.colour.red, dot.colour.green, dot.colour.blue, 0.75);
        cairo_arc(cr, dot.at.x, dot.at.y, kPlotPointRadius, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.8);
    // A front of a single point only moves the pen, so the stroke leaves no mark; an empty front
    // draws nothing either.
    for (std::size_t i = 0; i < model.front.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, model.front[i].x, model.front[i].y);
        } else {
            cairo_line_to(cr, model.front[i].x, model.front[i].y);
        }
    }
    cairo_stroke(cr);
    if (model.best) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_new_path(cr);
        cairo_set_line_width(cr, 2.5);
        ring(cr, *model.best);
        cairo_stroke(cr);
    }

    const PlotLegend& legend = model.legend;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    writer.text(legend.colourTitle);
    // Each box reaches a little into the next one, so drawing them in order from the top lets each
    // cover its predecessor's surplus.
    for (const PlotColourStep& step : legend.colourBar) {
        cairo_set_source_rgb(cr, step.colour.red, step.colour.green, step.colour.blue);
        cairo_rectangle(cr, step.box.left, step.box.top, step.box.width, step.box.height);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    writer.text(legend.highest);
    writer.text(legend.lowest);
    cairo_new_path(cr);
    // The samples use the line widths and the radius of the real front and ring above; change them
    // together or the legend stops matching the chart.
    cairo_set_line_width(cr, 1.8);
    line(cr, legend.frontSample);
    cairo_stroke(cr);
    writer.text(legend.frontEntry);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 2.5);
    ring(cr, legend.bestSample);
    cairo_stroke(cr);
    writer.text(legend.bestEntry);
    return writer.placed;
}

}  // namespace trafo
