// The report printers of the program (documents, print queues): each keeps the reason of its
// last fault.
#pragma once

#include <string>

#include "dialogue/report_printer.h"

namespace trafo {

// A report printer of the program that keeps the reason of its last fault, to be repeated
// after the program, when the screen that showed it is gone.
class SessionPrinter : public ReportPrinter {
  public:
    const std::string& lastFault() const { return lastFault_; }

  protected:
    [[noreturn]] void fail(PrinterFault fault) {
        lastFault_ = fault.message;
        throw fault;
    }

  private:
    std::string lastFault_;
};

}  // namespace trafo
