/*
 * Picks what makes a document's pages from its format and a table of renderer functions supplied
 * by the caller, with PNG checked for a missing renderer and text made without the table.
 */
#include <stdexcept>

#include "render/page_stream.h"

namespace trafo::render {

std::unique_ptr<PageStream> pngPagesOf(const PageRenderers& renderers, PngPageSink sink,
                                       const printout::Paper& paper, const RenderOptions& options) {
    // Tested before the call, since calling through a null function pointer is undefined.
    if (!renderers.png) throw std::runtime_error("PNG");
    return renderers.png(std::move(sink), paper, options);
}

std::unique_ptr<PageStream> pageStreamOf(const PageRenderers& renderers, DocumentFormat format,
                                         ByteSink sink, const printout::Paper& paper,
                                         const RenderOptions& options) {
    switch (format) {
        case DocumentFormat::Pdf:
            return renderers.pdf(std::move(sink), paper, options);
        case DocumentFormat::Png:
            // The byte sink has no use for page numbers, so the lambda drops them and passes the
            // images on in page order.
            return pngPagesOf(
                renderers,
                [sink = std::move(sink)](std::size_t, std::string_view png) { sink(png); }, paper,
                options);
        case DocumentFormat::Text:
            break;
    }
    return textPageStream(std::move(sink));
}

}  // namespace trafo::render
