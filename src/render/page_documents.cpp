// Rendering pages in a chosen document format.
#include "render/page_documents.h"

namespace trafo::render {

std::string renderDocument(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                           DocumentFormat format, const RenderOptions& options) {
    switch (format) {
        case DocumentFormat::Pdf:
            return renderPdf(pages, paper, options);
        case DocumentFormat::Png:
            return renderPng(pages, paper, options);
        case DocumentFormat::Text:
            break;
    }
    return renderText(pages);
}

}  // namespace trafo::render
