// The chart drawn as SVG, PNG or PDF through cairo's surfaces, the document's bytes in memory.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "console/free_text.h"
#include "render/pdf_surface.h"
#include "render/plot_chart.h"
#include "render/plot_drawing.h"
#include "render/plot_model.h"

namespace trafo {

namespace {

enum class PlotFormat { Svg, Png, Pdf, Unknown };

// Goes by what follows the last dot of the whole path, in any case: "a.PNG" is a PNG, while
// "out.svg/plot" yields "svg/plot" and is unknown.
PlotFormat formatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return PlotFormat::Unknown;
    std::string extension = path.substr(dot + 1);
    // std::tolower is undefined for negative values, which a plain char above 127 may be; hence
    // the cast to unsigned char.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "svg") return PlotFormat::Svg;
    if (extension == "png") return PlotFormat::Png;
    if (extension == "pdf") return PlotFormat::Pdf;
    return PlotFormat::Unknown;
}

[[noreturn]] void cannotDraw(const char* why) {
    throw std::runtime_error(filledIn(cliText("graf nelze nakreslit: %s"), {why}));
}

// Cairo reports a failed creation through the surface's status, not by a null pointer. The surface
// is destroyed before the throw; the message stays valid because cairo's status strings are
// static.
void check(cairo_surface_t* surface) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        const char* why = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        cannotDraw(why);
    }
}

// Cairo's write callback: the closure is the std::string that collects the document, which grows
// by each block handed over.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Replaces the characters that would end or open markup; "a<b" becomes "a&lt;b". Other bytes,
// UTF-8 sequences included, pass unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Cairo draws SVG text as glyph outlines; the texts are added as transparent text elements
// over them, so that the chart can be searched, selected and read aloud.
void addTextLayer(std::string& svg, const std::vector<PlacedText>& texts) {
    // The layer goes in just before the last closing tag, so it is the topmost element and its
    // texts can be selected.
    const std::size_t end = svg.rfind("</svg>");
    if (end == std::string::npos) cannotDraw(cliText("plocha SVG nedala zadny dokument"));
    std::ostringstream layer;
    layer << "<g fill-opacity=\"0\" font-family=\"sans-serif\">\n";
    for (const PlacedText& t : texts) {
        layer << "<text x=\"" << t.x << "\" y=\"" << t.y << "\" font-size=\"" << t.size << "\"";
        if (t.angle != 0) {
            // SVG's positive rotation is clockwise, so the sign turns here too: 90 becomes
            // rotate(-90 x y). The centre is the text's own baseline start, which drawPlot has
            // already moved to its turned position.
            layer << " transform=\"rotate(" << -t.angle << ' ' << t.x << ' ' << t.y << ")\"";
        }
        layer << ">" << escaped(t.text) << "</text>\n";
    }
    layer << "</g>\n";
    svg.insert(end, layer.str());
}

}  // namespace

// Returns the finished document and writes no file: the path only selects the format and appears
// in the error. Failures are thrown as std::runtime_error.
std::string renderPlot(const PlotSpec& spec, const std::string& path) {
    const PlotFormat format = formatOf(path);
    if (format == PlotFormat::Unknown) {
        throw std::runtime_error(filledIn(
            cliText("graf nelze zapsat: %s: jmeno musi koncit na .svg, .png nebo .pdf"), {path}));
    }
    const PlotModel model = plotModel(spec);
    if (format == PlotFormat::Pdf) {
        render::PdfSurface pdf = render::PdfSurface::inMemory(
            spec.width, spec.height, filledIn(cliText("graf nelze nakreslit: %s"), {""}));
        // The returned texts are dropped here; only the SVG gets a text layer.
        drawPlot(pdf.context(), model);
        return pdf.finish();
    }
    // The SVG surface writes into this string while it is drawn on and when it is finished, so the
    // string has to outlive the surface. For a PNG it stays empty until the image is encoded.
    std::string bytes;
    cairo_surface_t* surface =
        format == PlotFormat::Svg
            ? cairo_svg_surface_create_for_stream(appendToString, &bytes, spec.width, spec.height)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, spec.width, spec.height);
    check(surface);
    cairo_t* cr = cairo_create(surface);
    const std::vector<PlacedText> texts = drawPlot(cr, model);
    cairo_destroy(cr);
    if (format == PlotFormat::Png) {
        const cairo_status_t status =
            cairo_surface_write_to_png_stream(surface, appendToString, &bytes);
        // The status is kept in a variable so that the surface is released before any throw.
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) cannotDraw(cairo_status_to_string(status));
        return bytes;
    }
    // Finishing writes out the rest of the SVG. The status is read only afterwards, to include
    // errors from those last writes, and the text layer has to wait as well because it looks for
    // the closing tag.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) cannotDraw(cairo_status_to_string(status));
    addTextLayer(bytes, texts);
    return bytes;
}

}  // namespace trafo
