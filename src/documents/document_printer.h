// A printer that is a PDF, PNG or text file: every report of the session is a page of it.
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
    // renamed over the file: a fault leaves the file as the report before left it.
    void printReport(std::string_view stream, const DesignRecord& record) override;

  private:
    std::string path_;
    render::DocumentFormat format_;
    printout::Paper paper_;
    std::vector<printout::Page> pages_;
};

}  // namespace trafo
