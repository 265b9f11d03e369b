// Pages as a PDF document.
#include <cairo-pdf.h>

#include <stdexcept>

#include "render/page_documents.h"
#include "render/page_drawing.h"

namespace trafo::render {

std::string renderPdf(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options) {
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        appendToString, &bytes, paper.width * kPointsPerInch, paper.height * kPointsPerInch);
    if (!options.title.empty()) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "trafo");
    cairo_t* cairo = cairo_create(surface);
    for (const printout::Page& page : pages) {
        drawPage(cairo, page, paper);
        cairo_show_page(cairo);
    }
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
