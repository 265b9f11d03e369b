// Pages as a PDF document.
#include "render/page_documents.h"
#include "render/page_drawing.h"
#include "render/pdf_surface.h"

namespace trafo::render {

std::string renderPdf(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options) {
    PdfSurface pdf =
        PdfSurface::inMemory(paper.width * kPointsPerInch, paper.height * kPointsPerInch, "PDF: ");
    if (!options.title.empty()) pdf.setTitle(options.title);
    pdf.setCreator("trafo");
    for (const printout::Page& page : pages) {
        drawPage(pdf.context(), page, paper);
        pdf.showPage();
    }
    return pdf.finish();
}

}  // namespace trafo::render
