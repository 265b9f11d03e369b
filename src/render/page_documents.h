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
#include "render/page_stream.h"

namespace trafo::render {

// A PDF page per printer page, in DejaVu Sans Mono: drawn from the printer's faces where
// printerFaceFilesUsable() (render/printer_face_files.h), else as pangoPdfPageStream.
std::unique_ptr<PageStream> pdfPageStream(ByteSink sink, const printout::Paper& paper,
                                          const RenderOptions& options = {});
// Laid out by pango in the font the font configuration gives for the printer's family.
std::unique_ptr<PageStream> pangoPdfPageStream(ByteSink sink, const printout::Paper& paper,
                                               const RenderOptions& options = {});
// A PNG image per page, paper-sized at the resolution: cairo's images are at most 32,767
// pixels high, so pages are never joined into one.
std::unique_ptr<PageStream> pngPageStream(PngPageSink sink, const printout::Paper& paper,
                                          const RenderOptions& options = {});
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
