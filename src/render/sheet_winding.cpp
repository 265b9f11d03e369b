// The sheet is drawn in points on an A4 page: text through pango (so it stays selectable and
// searchable), the window drawing with cairo at a scale that fits the window into its box.
#include "render/sheet_winding.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "design/winding_build.h"
#include "render/page_drawing.h"

namespace trafo::render {

namespace {

constexpr double kPageWidth = 595.28;  // A4 in points
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 42;
constexpr double kPointsPerMm = 72 / 25.4;

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

class SheetWriter {
  public:
    explicit SheetWriter(cairo_t* cairo) : cairo_(cairo) {}

    // Draws the text with its top left at (x, y), broken into lines between words where it
    // would come within half a margin of the page's right edge; returns the height it took.
    double text(double x, double y, const std::string& text, double size, bool bold = false,
                const char* family = kPrinterFontFamily) {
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
        PangoLayout* layout = layoutOf(text, size, false, kPrinterFontFamily);
        int width = 0;
        int height = 0;
        pango_layout_get_size(layout, &width, &height);
        g_object_unref(layout);
        return static_cast<double>(width) / PANGO_SCALE;
    }

  private:
    PangoLayout* layoutOf(const std::string& text, double size, bool bold, const char* family) {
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

// The interlayer material under its standard's name, as the winding page names it.
std::string_view materialName(const DesignRecord& record, int k) {
    switch (interlayerOf(record, k)) {
        case Interlayer::ThinWirePaper:
            return "papir K30 CSN 502612";
        case Interlayer::MediumWirePaper:
            return "papir S1 CSN 502621";
        case Interlayer::ThickWireBoard:
            return "lepenka 0,1mm CSN 503178";
        case Interlayer::None:
            break;
    }
    return "bez prokladu";
}

std::string windingName(int k) {
    return k == 0 ? "0 primary" : std::to_string(k) + " secondary";
}

// The window's cross-section: the centre leg at the bottom, the windings stacked up from it
// with their layers, the insulation between them, the reserve above, and labels at the right.
void drawWindow(cairo_t* cairo, SheetWriter& out, const DesignRecord& record, const LayerPlan& plan,
                double left, double top, double width, double height) {
    struct Band {
        double from;
        double to;
        std::string label;
        double red, green, blue;
    };
    std::vector<Band> bands;
    const double colours[][3] = {{0.80, 0.52, 0.25}, {0.93, 0.72, 0.42}, {0.70, 0.45, 0.30}};
    double at = 0;
    for (const WindingLayers& layers : plan.windings) {
        const Winding& winding = record.windings[static_cast<std::size_t>(layers.winding)];
        const double* colour = colours[static_cast<std::size_t>(layers.winding) % 3];
        bands.push_back({at, at + layers.buildHeight,
                         "winding " + windingName(layers.winding) + ": " +
                             format("%.3f", layers.buildHeight) +
                             " mm = " + format("%.0f", winding.layers) + " x " +
                             format("%.3f", winding.insulatedDiameter) + " + " +
                             format("%.0f", winding.interlayerCount) + " x " +
                             format("%.3f", winding.interlayerThickness),
                         colour[0], colour[1], colour[2]});
        // The layers' boundaries and the interlayer sheets.
        at += layers.buildHeight;
        if (layers.insulationAbove > 0) {
            bands.push_back({at, at + layers.insulationAbove,
                             "insulation: " + format("%.3f", layers.insulationAbove) + " mm", 0.25,
                             0.35, 0.55});
            at += layers.insulationAbove;
        }
    }
    bands.push_back({at, plan.windowHeight,
                     "reserve: " + format("%.3f", plan.reserveHeight) + " mm (" +
                         format("%.1f", record.heightReserve) + " %)",
                     1, 1, 1});

    // The labels stand in a column at the right of the drawing, one every kLabelSpacing points
    // up from near its bottom; a drawing lower than the column moves down by the difference, so
    // that the column stays under the heading.
    constexpr double kLabelSize = 7;
    constexpr double kLabelSpacing = 12;
    constexpr double kLeaderRoom = 24;
    double labelsWidth = 0;
    for (const Band& band : bands) {
        labelsWidth = std::max(labelsWidth, out.width(band.label, kLabelSize));
    }
    labelsWidth += kLeaderRoom;
    constexpr double kLowestLabel = 10;  // its leader's end above the drawing's bottom
    // From the drawing's bottom to the top of the highest label.
    const double labelsHeight =
        kLowestLabel + 1 + kLabelSpacing * static_cast<double>(bands.size() - 1);
    const double scale =
        std::min((width - labelsWidth) / plan.windowWidth, height / plan.windowHeight);
    const double w = plan.windowWidth * scale;
    const double h = plan.windowHeight * scale;
    out.text(left, top - 28,
             "Window cross-section to scale " + format("%.1f", scale / kPointsPerMm) +
                 " : 1 (width " + format("%.1f", plan.windowWidth) + " mm, height " +
                 format("%.1f", plan.windowHeight) + " mm)",
             8.5, true);
    top += std::max(0.0, labelsHeight - h);
    const double bottom = top + h;
    // The centre leg under the window.
    cairo_set_source_rgb(cairo, 0.55, 0.55, 0.55);
    cairo_rectangle(cairo, left, bottom, w, 10);
    cairo_fill(cairo);
    out.text(left + 4, bottom + 11, "centre leg of the core", 7);

    for (const Band& band : bands) {
        cairo_set_source_rgb(cairo, band.red, band.green, band.blue);
        cairo_rectangle(cairo, left, bottom - band.to * scale, w, (band.to - band.from) * scale);
        cairo_fill(cairo);
    }
    // Layer lines inside each winding.
    cairo_set_source_rgb(cairo, 0.3, 0.18, 0.08);
    cairo_set_line_width(cairo, 0.3);
    at = 0;
    for (const WindingLayers& layers : plan.windings) {
        const Winding& winding = record.windings[static_cast<std::size_t>(layers.winding)];
        const double step = winding.layers > 0 ? layers.buildHeight / winding.layers : 0;
        for (int layer = 1; layer < static_cast<int>(winding.layers); ++layer) {
            const double y = bottom - (at + step * layer) * scale;
            cairo_move_to(cairo, left, y);
            cairo_line_to(cairo, left + w, y);
        }
        cairo_stroke(cairo);
        at += layers.buildHeight + layers.insulationAbove;
    }
    // The usable height, dashed.
    const double dash[] = {3, 2};
    cairo_set_source_rgb(cairo, 0.8, 0, 0);
    cairo_set_dash(cairo, dash, 2, 0);
    cairo_set_line_width(cairo, 0.6);
    cairo_move_to(cairo, left, bottom - plan.usableHeight * scale);
    cairo_line_to(cairo, left + w, bottom - plan.usableHeight * scale);
    cairo_stroke(cairo);
    cairo_set_dash(cairo, nullptr, 0, 0);
    // The window's outline.
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_set_line_width(cairo, 1);
    cairo_rectangle(cairo, left, top, w, h);
    cairo_stroke(cairo);

    // Labels in a column at the right, each with a leader to the middle of its band.
    const double labelLeft = left + w + kLeaderRoom;
    const double spacing = std::max(kLabelSpacing, h / static_cast<double>(bands.size() + 1));
    double labelY = bottom - kLowestLabel;
    cairo_set_line_width(cairo, 0.4);
    for (const Band& band : bands) {
        const double middle = bottom - (band.from + band.to) / 2 * scale;
        cairo_set_source_rgb(cairo, 0, 0, 0);
        cairo_move_to(cairo, left + w, middle);
        cairo_line_to(cairo, labelLeft - 4, labelY + 4);
        cairo_stroke(cairo);
        out.text(labelLeft, labelY - 1, band.label, kLabelSize);
        labelY -= spacing;
    }
    cairo_set_source_rgb(cairo, 0, 0, 0);
    std::string total = "build height " + format("%.3f", plan.buildHeight) + " mm =";
    for (const Band& band : bands) {
        if (&band == &bands.back()) break;
        total += (&band == &bands.front() ? " " : " + ") + format("%.3f", band.to - band.from);
    }
    out.text(left, bottom + 24,
             total + "; usable " + format("%.3f", plan.usableHeight) + " mm (dashed), window " +
                 format("%.3f", plan.windowHeight) + " mm",
             7.5);
}

void drawSheet(cairo_t* cairo, const DesignRecord& record, const LayerPlan& plan,
               const std::string& title) {
    SheetWriter out(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    double y = kMargin;
    y += out.text(kMargin, y, "Winding sheet: " + title, 15, true, "DejaVu Sans") + 6;
    const std::string core = trimmed(record.core.name);
    y += out.text(kMargin, y,
                  "Core " + core + ": window " + format("%.1f", plan.windowWidth) +
                      " mm wide (winding width) x " + format("%.1f", plan.windowHeight) +
                      " mm high (build), usable " + format("%.2f", plan.usableHeight) +
                      " mm; iron " + format("%.2f", record.core.ironMass) + " kg",
                  8.5) +
         2;
    y += out.text(kMargin, y,
                  "Flux density " + format("%.2f", record.fluxDensity) + " T, current density " +
                      format("%.1f", record.currentDensity) + " A/mm2, " +
                      format("%.3f", record.turnsPerVolt) + " turns per volt",
                  8.5) +
         12;

    y += out.text(kMargin, y, "Windings in winding order, from the core outwards", 10, true,
                  "DejaVu Sans") +
         4;
    constexpr const char* kColumns = "%-13s %7s %7s %6s %6s %6s %6s %6s %6s %6s    %8s %7s";
    char header[256];
    std::snprintf(header, sizeof header, kColumns, "Winding", "U [V]", "I [A]", "Turns", "d bare",
                  "d ins", "Turns/", "Last", "Layers", "Inter-", "Wire+10%", "Copper");
    y += out.text(kMargin, y, header, 7, true);
    std::snprintf(header, sizeof header, kColumns, "", "", "", "", "[mm]", "[mm]", "layer", "layer",
                  "", "layers", "[m]", "[g]");
    y += out.text(kMargin, y, header, 7, true) + 2;
    double wire = 0;
    double copper = 0;
    for (const WindingLayers& layers : plan.windings) {
        const Winding& w = record.windings[static_cast<std::size_t>(layers.winding)];
        char row[256];
        std::snprintf(row, sizeof row,
                      "%-13s %7.1f %7.3f %6.0f %6.3f %6.3f %6.0f %6.0f %6.0f %6.0f    %8.1f %7.1f",
                      windingName(layers.winding).c_str(), w.voltage, w.current, w.turns,
                      w.wireDiameter, w.insulatedDiameter, layers.turnsPerLayer,
                      layers.lastLayerTurns, w.layers, w.interlayerCount,
                      layers.wireMetresWithSpare, layers.copperGrams);
        y += out.text(kMargin, y, row, 7);
        const std::string material = w.interlayerCount > 0
                                         ? format("%.0f", w.interlayerCount) + " x " +
                                               format("%.3f", w.interlayerThickness) + " mm " +
                                               std::string(materialName(record, layers.winding))
                                         : std::string(materialName(record, layers.winding));
        y += out.text(kMargin + 14, y, "interlayers: " + material, 7) + 3;
        if (layers.insulationAbove > 0) {
            y += out.text(kMargin, y,
                          "   then between windings: 2x lakovana tkanina 0,1mm CSN 502612 (" +
                              format("%.1f", layers.insulationAbove) + " mm)",
                          7) +
                 3;
        }
        wire += layers.wireMetresWithSpare;
        copper += layers.copperGrams;
    }
    y += out.text(kMargin, y,
                  "Total: wire " + format("%.1f", wire) + " m with spare, copper " +
                      format("%.1f", copper) + " g, iron " + format("%.2f", record.core.ironMass) +
                      " kg",
                  8, true) +
         10;

    y += out.text(kMargin, y, "Check: layers x turns per layer against the turns", 10, true,
                  "DejaVu Sans") +
         4;
    for (const WindingLayers& layers : plan.windings) {
        const Winding& w = record.windings[static_cast<std::size_t>(layers.winding)];
        const double held = w.layers * layers.turnsPerLayer;
        std::string line =
            "winding " + std::to_string(layers.winding) + ": " + format("%.0f", w.layers) + " x " +
            format("%.0f", layers.turnsPerLayer) + " = " + format("%.0f", held) +
            (layers.layersCoverTurns ? " >= " : " < ") + format("%.0f", w.turns) + " turns: ";
        line += layers.layersCoverTurns ? "covered"
                                        : "NOT covered: " + format("%.0f", layers.turnsOver) +
                                              " turns over the full layers, to be wound closer";
        y += out.text(kMargin, y, line, 7.5) + 1;
    }
    y += 44;
    drawWindow(cairo, out, record, plan, kMargin, y, kPageWidth - 2 * kMargin,
               kPageHeight - kMargin - 40 - y);
}

}  // namespace

std::string renderWindingSheetPdf(const DesignRecord& record, const LayerPlan& plan,
                                  const std::string& title) {
    std::string bytes;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendToString, &bytes, kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   ("Winding sheet: " + title).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "trafo");
    cairo_t* cairo = cairo_create(surface);
    drawSheet(cairo, record, plan, title);
    cairo_show_page(cairo);
    cairo_destroy(cairo);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PDF: ") + cairo_status_to_string(status));
    }
    return bytes;
}

}  // namespace trafo::render
