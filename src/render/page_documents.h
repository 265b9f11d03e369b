// The printer's pages as documents: PDF with selectable text, PNG at a chosen resolution, and
// plain UTF-8 text; made a page at a time or from all the pages at once.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A PDF page per printer page, in DejaVu Sans Mono.
std::unique_ptr<PageStream> pdfPageStream(ByteSink sink, const printout::Paper& paper,
                                          const RenderOptions& options = {});
// A PNG image per page, paper-sized at the resolution: cairo's images are at most 32,767
// pixels high, so pages are never joined into one.
std::unique_ptr<PageStream> pngPageStream(PngPageSink sink, const printout::Paper& paper,
                                          const RenderOptions& options = {});
// A line of text per printed line at 10 characters per inch; double-width characters as their
// full-width forms, pages separated by a form feed.
std::unique_ptr<PageStream> textPageStream(ByteSink sink);

// A document in the format, its pages one after the other; PNG, each page's image one after
// the other (a PNG stream ends with its IEND chunk).
std::unique_ptr<PageStream> pageStream(DocumentFormat format, ByteSink sink,
                                       const printout::Paper& paper,
                                       const RenderOptions& options = {});

// The same documents made from all the pages at once, in memory.
std::string renderPdf(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options = {});
std::string renderPngPage(const printout::Page& page, const printout::Paper& paper,
                          const RenderOptions& options = {});
// Each page's PNG, one after the other.
std::string renderPng(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options = {});
std::string renderText(const std::vector<printout::Page>& pages);

std::string renderDocument(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                           DocumentFormat format, const RenderOptions& options = {});

}  // namespace trafo::render
