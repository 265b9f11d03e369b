// Printer pages as PDF: glyph by glyph from the printer's faces where they can be read, which
// needs neither pango nor a font configuration; laid out by pango otherwise.
#include "render/page_documents.h"
#include "render/page_drawing.h"
#include "render/printer_face_files.h"

namespace trafo::render {

std::unique_ptr<PageStream> pdfPageStream(ByteSink sink, const printout::Paper& paper,
                                          const RenderOptions& options) {
    if (printerFaceFilesUsable()) return printerGlyphPdfPageStream(std::move(sink), paper, options);
    return pangoPdfPageStream(std::move(sink), paper, options);
}

std::unique_ptr<PageStream> pangoPdfPageStream(ByteSink sink, const printout::Paper& paper,
                                               const RenderOptions& options) {
    return pdfPageStreamDrawnBy(std::move(sink), paper, options, drawPage);
}

}  // namespace trafo::render
