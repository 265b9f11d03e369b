// A printer that is a PDF or text file, every report of the session a page of it; or PNG files,
// one a page, numbered on through the session (numbered_pages.h).
#pragma once

#include <string>
#include <vector>

#include "documents/session_printer.h"
#include "printout/page_model.h"
#include "render/page_documents.h"

namespace trafo {

class DocumentPrinter : public SessionPrinter {
  public:
    DocumentPrinter(std::string path, render::DocumentFormat format, printout::Paper paper);

    // Adds the report's pages and writes the whole document again under a temporary name,
    // renamed over the file: a fault leaves the file as the report before left it. PNG: the
    // report's pages are written, each whole; after a fault the next report takes their
    // numbers again.
    void printReport(std::string_view stream, const DesignRecord& record) override;

  private:
    std::string path_;
    render::DocumentFormat format_;
    printout::Paper paper_;
    std::vector<printout::Page> pages_;  // PDF and text
    std::size_t pngPagesWritten_ = 0;
};

}  // namespace trafo
