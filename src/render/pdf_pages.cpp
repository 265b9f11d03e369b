// Pages as a PDF document, each page's bytes written at its end.
#include "render/page_drawing_constants.h"
#include "render/page_stream.h"
#include "render/pdf_surface.h"
#include "render/printer_glyphs.h"

namespace trafo::render {

namespace {

// One PdfSurface serves the whole document: addPage draws on its context, then ends the page, and
// finish() closes the document.
class PdfPages : public PageStream {
  public:
    // The surface is sized in points, so the paper's inches are multiplied by 72: 11 inches become
    // 792 points.
    PdfPages(ByteSink sink, const printout::Paper& paper, const RenderOptions& options,
             PageDrawer draw)
        : paper_(paper),
          draw_(std::move(draw)),
          pdf_(PdfSurface::toStream(std::move(sink), paper.width * kPointsPerInch,
                                    paper.height * kPointsPerInch, "PDF: ")) {
        // With an empty title the document gets no title entry at all.
        if (!options.title.empty()) pdf_.setTitle(options.title);
        pdf_.setCreator("trafo");
    }

    void addPage(const printout::Page& page) override {
        draw_(pdf_.context(), page, paper_);
        // Has to follow the drawing, as it ends the current page. What the sink threw while the
        // page was written comes out here.
        pdf_.showPage();
    }
    // The string returned by the surface is empty for a stream, so it is dropped.
    void finish() override { pdf_.finish(); }

  private:
    printout::Paper paper_;
    PageDrawer draw_;
    PdfSurface pdf_;
};

}  // namespace

std::unique_ptr<PageStream> pdfPageStreamDrawnBy(ByteSink sink, const printout::Paper& paper,
                                                 const RenderOptions& options, PageDrawer draw) {
    return std::make_unique<PdfPages>(std::move(sink), paper, options, std::move(draw));
}

std::unique_ptr<PageStream> printerGlyphPdfPageStream(ByteSink sink, const printout::Paper& paper,
                                                      const RenderOptions& options) {
    // Made once and shared by all the pages. The shared pointer keeps the lambda copyable, as
    // std::function requires, and keeps the glyphs alive as long as the stream's drawer.
    auto glyphs = std::make_shared<PrinterGlyphs>();
    return pdfPageStreamDrawnBy(
        std::move(sink), paper, options,
        [glyphs](cairo_t* cairo, const printout::Page& page, const printout::Paper& on) {
            glyphs->drawPage(cairo, page, on);
        });
}

}  // namespace trafo::render
