// A run is laid out by pango in the printer font and stretched across exactly the width the
// printer gives it, so condensed, elite and double width keep their places on the line.
#include "render/page_drawing.h"

#include <pango/pangocairo.h>

#include <memory>

#include "render/document_fonts.h"

namespace trafo::render {

namespace {

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
using LayoutPointer = std::unique_ptr<PangoLayout, GObjectDeleter>;

PangoFontDescription* fontFor(const printout::TextStyle& style) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kPrinterFontFamily);
    pango_font_description_set_absolute_size(font, kFontPoints * PANGO_SCALE);
    pango_font_description_set_weight(font,
                                      style.emphasised ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
    return font;
}

void drawRun(cairo_t* cairo, const printout::TextRun& run, double leftMargin) {
    useDocumentFonts();
    LayoutPointer layout(pango_cairo_create_layout(cairo));
    PangoFontDescription* font = fontFor(run.style);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), run.text.data(), static_cast<int>(run.text.size()));
    int width = 0;
    int height = 0;
    pango_layout_get_size(layout.get(), &width, &height);
    const double wanted = run.width() * kPointsPerInch;
    const double natural = static_cast<double>(width) / PANGO_SCALE;
    const double left = leftMargin + run.left * kPointsPerInch;
    const double top = run.top * kPointsPerInch;

    cairo_save(cairo);
    cairo_translate(cairo, left, top);
    // Laid out for the unstretched space; pango would otherwise undo the stretch of the glyphs'
    // places while keeping that of their shapes.
    if (natural > 0) cairo_scale(cairo, wanted / natural, 1);
    cairo_move_to(cairo, 0, 0);
    pango_cairo_show_layout(cairo, layout.get());
    if (run.style.doubleStrike) {
        cairo_move_to(cairo, 0, 0);
        pango_cairo_layout_path(cairo, layout.get());
        cairo_restore(cairo);
        cairo_save(cairo);
        cairo_set_line_width(cairo, kDoubleStrikeLine);
        cairo_stroke(cairo);
    }
    cairo_restore(cairo);

    if (run.style.underline) underlineRun(cairo, left, top, wanted);
}

}  // namespace

void drawPage(cairo_t* cairo, const printout::Page& page, const printout::Paper& paper) {
    const double leftMargin = (paper.width - printout::kPrintLineWidth) / 2 * kPointsPerInch;
    cairo_set_source_rgb(cairo, 0, 0, 0);
    for (const printout::TextRun& run : page.runs) drawRun(cairo, run, leftMargin);
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace trafo::render
