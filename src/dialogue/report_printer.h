// A printer that takes the report whole, as a document or a print job, instead of byte by byte
// through the port: the dialogue only knows this interface, the front end chooses the printer.
#pragma once

#include <string>
#include <string_view>

#include "design/design_record.h"

namespace trafo {

// A printer that could not take the report: the run-time error (57, or 27 when the disk is
// full) and a line for the screen saying why.
struct PrinterFault {
    int number;
    std::string message;
};

class ReportPrinter {
  public:
    virtual ~ReportPrinter() = default;
    // Takes the byte stream of one whole report of the design; throws PrinterFault.
    virtual void printReport(std::string_view stream, const DesignRecord& record) = 0;
};

}  // namespace trafo
