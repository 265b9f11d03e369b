// A document of printer pages made a page at a time, and what needs no pango to make: the text
// pages, and PDF pages drawn by a page drawer of the caller's or glyph by glyph from the printer's
// faces.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "printout/page_model.h"
#include "render/document_format.h"

namespace trafo::render {

struct RenderOptions {
    double dotsPerInch = 150;  // PNG only
    std::string title;         // PDF only, its document title
};

// Where a document's bytes go as they are made; what it throws stops the document and comes
// out of the PageStream call that wrote.
using ByteSink = std::function<void(std::string_view bytes)>;
// Where each page's PNG goes, with the page's number from 1.
using PngPageSink = std::function<void(std::size_t number, std::string_view png)>;

// A document made a page at a time: each page is drawn and its bytes handed on before the
// next is taken, so that the memory it takes does not grow with the pages.
class PageStream {
  public:
    virtual ~PageStream() = default;
    virtual void addPage(const printout::Page& page) = 0;
    // After the last page: what the document still has to write.
    virtual void finish() = 0;
};

// A line of text per printed line at 10 characters per inch; double-width characters as their
// full-width forms, pages separated by a form feed.
std::unique_ptr<PageStream> textPageStream(ByteSink sink);

// Draws a page on a context whose user space is in points, the paper's top left at the origin.
using PageDrawer =
    std::function<void(cairo_t* cairo, const printout::Page& page, const printout::Paper& paper)>;

// A PDF page per printer page, each drawn by `draw`.
std::unique_ptr<PageStream> pdfPageStreamDrawnBy(ByteSink sink, const printout::Paper& paper,
                                                 const RenderOptions& options, PageDrawer draw);
// A PDF page per printer page drawn from the printer's faces (render/printer_glyphs.h); only
// where printerFaceFilesUsable() (render/printer_face_files.h).
std::unique_ptr<PageStream> printerGlyphPdfPageStream(ByteSink sink, const printout::Paper& paper,
                                                      const RenderOptions& options = {});

// What draws the pages of each format but text.
struct PageRenderers {
    std::unique_ptr<PageStream> (*pdf)(ByteSink sink, const printout::Paper& paper,
                                       const RenderOptions& options);
    // Null where no PNG is drawn (trafo-pages, to which the program sends no PNG printout).
    std::unique_ptr<PageStream> (*png)(PngPageSink sink, const printout::Paper& paper,
                                       const RenderOptions& options);
};

// A document in the format drawn by the renderers, its pages one after the other; PNG, each
// page's image one after the other (a PNG stream ends with its IEND chunk). PNG without a PNG
// renderer throws std::runtime_error.
std::unique_ptr<PageStream> pageStreamOf(const PageRenderers& renderers, DocumentFormat format,
                                         ByteSink sink, const printout::Paper& paper,
                                         const RenderOptions& options);
// A PNG image per page, each to the sink with its number.
std::unique_ptr<PageStream> pngPagesOf(const PageRenderers& renderers, PngPageSink sink,
                                       const printout::Paper& paper, const RenderOptions& options);

}  // namespace trafo::render
