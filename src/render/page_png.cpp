// Pages as one PNG image, white paper, the pages one below the other.
#include <cmath>
#include <stdexcept>

#include "render/page_documents.h"
#include "render/page_drawing.h"

namespace trafo::render {

std::string renderPng(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options) {
    const int width = static_cast<int>(std::lround(paper.width * options.dotsPerInch));
    const int pageHeight = static_cast<int>(std::lround(paper.height * options.dotsPerInch));
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, width, pageHeight * static_cast<int>(pages.size()));
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    const double scale = options.dotsPerInch / kPointsPerInch;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        cairo_save(cairo);
        cairo_translate(cairo, 0, static_cast<double>(pageHeight) * static_cast<double>(i));
        cairo_scale(cairo, scale, scale);
        drawPage(cairo, pages[i], paper);
        cairo_restore(cairo);
    }
    cairo_destroy(cairo);
    std::string bytes;
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(surface, appendToString, &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PNG: ") + cairo_status_to_string(status));
    }
    return bytes;
}

}  // namespace trafo::render
