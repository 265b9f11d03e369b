// The sheet is drawn in points on an A4 page: text through pango (so it stays selectable and
// searchable), the window drawing with cairo at a scale that fits the window into its box.
#include "render/sheet_winding.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "render/document_fonts.h"
#include "render/pdf_surface.h"
#include "render/sheet_model.h"

namespace trafo::render {

namespace {

constexpr double kPageWidth = 595.28;  // A4 in points
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 42;
constexpr const char* kMonospaced = "DejaVu Sans Mono";
constexpr const char* kHeadingFamily = "DejaVu Sans";

class SheetWriter {
  public:
    explicit SheetWriter(cairo_t* cairo) : cairo_(cairo) {}

    // Draws the text with its top left at (x, y), broken into lines between words where it
    // would come within half a margin of the page's right edge; returns the height it took.
    double text(double x, double y, const std::string& text, double size, bool bold = false,
                const char* family = kMonospaced) {
        PangoLayout* layout = layoutOf(text, size, bold, family);
        pango_layout_set_width(layout,
                               static_cast<int>((kPageWidth - kMargin / 2 - x) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        int width = 0;
        int height = 0;
        pango_layout_get_size(layout, &width, &height);
        cairo_move_to(cairo_, x, y);
        pango_cairo_show_layout(cairo_, layout);
        g_object_unref(layout);
        return static_cast<double>(height) / PANGO_SCALE;
    }

    // The width the text takes on one line.
    double width(const std::string& text, double size) {
        PangoLayout* layout = layoutOf(text, size, false, kMonospaced);
        int width = 0;
        int height = 0;
        pango_layout_get_size(layout, &width, &height);
        g_object_unref(layout);
        return static_cast<double>(width) / PANGO_SCALE;
    }

  private:
    PangoLayout* layoutOf(const std::string& text, double size, bool bold, const char* family) {
        useDocumentFonts();
        PangoLayout* layout = pango_cairo_create_layout(cairo_);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, family);
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        return layout;
    }

    cairo_t* cairo_;
};

// The window's cross-section with its labels at the right, in the box given.
void drawWindow(cairo_t* cairo, SheetWriter& out, const SheetWindow& window, double left,
                double top, double width, double height) {
    const std::vector<SheetBand>& bands = window.bands;
    // The labels stand in a column at the right of the drawing, one every kLabelSpacing points
    // up from near its bottom; a drawing lower than the column moves down by the difference, so
    // that the column stays under the heading.
    constexpr double kLabelSize = 7;
    constexpr double kLabelSpacing = 12;
    constexpr double kLeaderRoom = 24;
    double labelsWidth = 0;
    for (const SheetBand& band : bands) {
        labelsWidth = std::max(labelsWidth, out.width(band.label, kLabelSize));
    }
    labelsWidth += kLeaderRoom;
    constexpr double kLowestLabel = 10;  // its leader's end above the drawing's bottom
    // From the drawing's bottom to the top of the highest label.
    const double labelsHeight =
        kLowestLabel + 1 + kLabelSpacing * static_cast<double>(bands.size() - 1);
    const double scale = std::min((width - labelsWidth) / window.width, height / window.height);
    const double w = window.width * scale;
    const double h = window.height * scale;
    out.text(left, top - 28, windowCaption(window, scale), 8.5, true);
    top += std::max(0.0, labelsHeight - h);
    const double bottom = top + h;
    // The centre leg under the window.
    cairo_set_source_rgb(cairo, 0.55, 0.55, 0.55);
    cairo_rectangle(cairo, left, bottom, w, 10);
    cairo_fill(cairo);
    out.text(left + 4, bottom + 11, window.centreLeg, 7);

    for (const SheetBand& band : bands) {
        cairo_set_source_rgb(cairo, band.colour.red, band.colour.green, band.colour.blue);
        cairo_rectangle(cairo, left, bottom - band.to * scale, w, (band.to - band.from) * scale);
        cairo_fill(cairo);
    }
    cairo_set_source_rgb(cairo, 0.3, 0.18, 0.08);
    cairo_set_line_width(cairo, 0.3);
    for (const std::vector<double>& lines : window.layerLines) {
        for (const double line : lines) {
            const double y = bottom - line * scale;
            cairo_move_to(cairo, left, y);
            cairo_line_to(cairo, left + w, y);
        }
        cairo_stroke(cairo);
    }
    const double dash[] = {3, 2};
    cairo_set_source_rgb(cairo, 0.8, 0, 0);
    cairo_set_dash(cairo, dash, 2, 0);
    cairo_set_line_width(cairo, 0.6);
    cairo_move_to(cairo, left, bottom - window.usableHeight * scale);
    cairo_line_to(cairo, left + w, bottom - window.usableHeight * scale);
    cairo_stroke(cairo);
    cairo_set_dash(cairo, nullptr, 0, 0);
    // The window's outline.
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_set_line_width(cairo, 1);
    cairo_rectangle(cairo, left, top, w, h);
    cairo_stroke(cairo);

    // Each label with a leader to the middle of its band.
    const double labelLeft = left + w + kLeaderRoom;
    const double spacing = std::max(kLabelSpacing, h / static_cast<double>(bands.size() + 1));
    double labelY = bottom - kLowestLabel;
    cairo_set_line_width(cairo, 0.4);
    for (const SheetBand& band : bands) {
        const double middle = bottom - (band.from + band.to) / 2 * scale;
        cairo_set_source_rgb(cairo, 0, 0, 0);
        cairo_move_to(cairo, left + w, middle);
        cairo_line_to(cairo, labelLeft - 4, labelY + 4);
        cairo_stroke(cairo);
        out.text(labelLeft, labelY - 1, band.label, kLabelSize);
        labelY -= spacing;
    }
    cairo_set_source_rgb(cairo, 0, 0, 0);
    out.text(left, bottom + 24, window.heights, 7.5);
}

void drawSheet(cairo_t* cairo, const SheetModel& sheet) {
    SheetWriter out(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    double y = kMargin;
    y += out.text(kMargin, y, sheet.documentTitle, 15, true, kHeadingFamily) + 6;
    y += out.text(kMargin, y, sheet.coreLine, 8.5) + 2;
    if (!sheet.bobbinLine.empty()) y += out.text(kMargin, y, sheet.bobbinLine, 8.5) + 2;
    y += out.text(kMargin, y, sheet.densityLine, 8.5) + 2;
    if (!sheet.materialsLine.empty()) y += out.text(kMargin, y, sheet.materialsLine, 8.5) + 2;
    for (const std::string& line : sheet.estimateLines) y += out.text(kMargin, y, line, 8.5) + 2;
    y += 10;

    y += out.text(kMargin, y, sheet.windingsHeading, 10, true, kHeadingFamily) + 4;
    y += out.text(kMargin, y, sheet.columnHeads[0], 7, true);
    y += out.text(kMargin, y, sheet.columnHeads[1], 7, true) + 2;
    for (const SheetWindingRow& row : sheet.windings) {
        y += out.text(kMargin, y, row.row, 7);
        if (!row.wire.empty()) y += out.text(kMargin + 14, y, row.wire, 7);
        y += out.text(kMargin + 14, y, row.interlayers, 7) + 3;
        if (!row.insulation.empty()) y += out.text(kMargin, y, row.insulation, 7) + 3;
    }
    y += out.text(kMargin, y, sheet.totals, 8, true) + 10;

    y += out.text(kMargin, y, sheet.checkHeading, 10, true, kHeadingFamily) + 4;
    y += out.text(kMargin, y, sheet.layerRuleLine, 7.5) + 3;
    for (const SheetLayerCheck& check : sheet.checks)
        y += out.text(kMargin, y, check.text, 7.5) + 1;
    if (!sheet.leads.empty()) {
        y += 10;
        y += out.text(kMargin, y, sheet.leadsHeading, 10, true, kHeadingFamily) + 4;
        for (const std::string& lead : sheet.leads) y += out.text(kMargin, y, lead, 7.5) + 1;
    }
    y += 44;
    drawWindow(cairo, out, sheet.window, kMargin, y, kPageWidth - 2 * kMargin,
               kPageHeight - kMargin - 40 - y);
}

}  // namespace

std::string renderWindingSheetPdf(const SheetModel& sheet) {
    PdfSurface pdf = PdfSurface::inMemory(kPageWidth, kPageHeight, "PDF: ");
    pdf.setTitle(sheet.documentTitle);
    pdf.setCreator("trafo");
    drawSheet(pdf.context(), sheet);
    pdf.showPage();
    return pdf.finish();
}

std::string renderWindingSheetPdf(const DesignRecord& record, const LayerPlan& plan,
                                  const std::string& title, const WindingSheetOptions& options) {
    return renderWindingSheetPdf(windingSheetModel(record, plan, title, options));
}

}  // namespace trafo::render
