// Pages as a PDF document, each page's bytes written at its end.
#include "render/page_documents.h"
#include "render/page_drawing.h"
#include "render/pdf_surface.h"

namespace trafo::render {

namespace {

class PdfPages : public PageStream {
  public:
    PdfPages(ByteSink sink, const printout::Paper& paper, const RenderOptions& options)
        : paper_(paper),
          pdf_(PdfSurface::toStream(std::move(sink), paper.width * kPointsPerInch,
                                    paper.height * kPointsPerInch, "PDF: ")) {
        if (!options.title.empty()) pdf_.setTitle(options.title);
        pdf_.setCreator("trafo");
    }

    void addPage(const printout::Page& page) override {
        drawPage(pdf_.context(), page, paper_);
        pdf_.showPage();
    }
    void finish() override { pdf_.finish(); }

  private:
    printout::Paper paper_;
    PdfSurface pdf_;
};

}  // namespace

std::unique_ptr<PageStream> pdfPageStream(ByteSink sink, const printout::Paper& paper,
                                          const RenderOptions& options) {
    return std::make_unique<PdfPages>(std::move(sink), paper, options);
}

}  // namespace trafo::render
