// Rendering pages in a chosen document format.
#include "render/page_documents.h"

namespace trafo::render {

std::unique_ptr<PageStream> pageStream(DocumentFormat format, ByteSink sink,
                                       const printout::Paper& paper, const RenderOptions& options) {
    // The braces fill PageRenderers in its field order, pdf then png. Text has no entry, as
    // pageStreamOf makes it without a renderer.
    return pageStreamOf({pdfPageStream, pngPageStream}, format, std::move(sink), paper, options);
}

std::string renderDocument(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                           DocumentFormat format, const RenderOptions& options) {
    std::string document;
    // The sink keeps a reference to `document`, which is declared before the stream and so
    // outlives it.
    const auto stream = pageStream(
        format, [&document](std::string_view bytes) { document += bytes; }, paper, options);
    for (const printout::Page& page : pages) stream->addPage(page);
    // A PDF is complete only after finish(), so the string must not be returned before it.
    stream->finish();
    return document;
}

std::string renderPdf(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options) {
    return renderDocument(pages, paper, DocumentFormat::Pdf, options);
}

std::string renderPng(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options) {
    return renderDocument(pages, paper, DocumentFormat::Png, options);
}

std::string renderText(const std::vector<printout::Page>& pages) {
    // The paper and the default options merely fill the parameters: pageStreamOf hands the text
    // stream nothing but the sink.
    return renderDocument(pages, printout::fanfoldPaper(), DocumentFormat::Text);
}

}  // namespace trafo::render
