// The printer's pages as documents: PDF with selectable text, PNG at a chosen resolution, and
// plain UTF-8 text.
#pragma once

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

// A PDF page per printer page, in DejaVu Sans Mono.
std::string renderPdf(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options = {});
// One image, the pages one below the other, each paper-sized at the resolution.
std::string renderPng(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                      const RenderOptions& options = {});
// A line of text per printed line at 10 characters per inch; double-width characters as their
// full-width forms, pages separated by a form feed.
std::string renderText(const std::vector<printout::Page>& pages);

std::string renderDocument(const std::vector<printout::Page>& pages, const printout::Paper& paper,
                           DocumentFormat format, const RenderOptions& options = {});

}  // namespace trafo::render
