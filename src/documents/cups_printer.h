// A printer that is a CUPS queue: each report is a job of its own, a PDF named after the
// design.
#pragma once

#include <string>

#include "documents/session_printer.h"
#include "printout/page_model.h"

namespace trafo {

class CupsPrinter : public SessionPrinter {
  public:
    // An empty queue is the server's default queue.
    CupsPrinter(std::string queue, printout::Paper paper);

    // An unreachable server, an unknown queue or a refused job is a PrinterFault 57 with the
    // server's own words.
    void printReport(std::string_view stream, const DesignRecord& record) override;

  private:
    [[noreturn]] void refuse(const std::string& what);

    std::string queue_;
    printout::Paper paper_;
};

}  // namespace trafo
