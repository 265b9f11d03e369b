// A web session's report, handed to the session.
#include "app/web_report_printer.h"

namespace trafo {

void WebReportPrinter::printReport(std::string_view stream, const DesignRecord&) {
    delivery_.deliver(std::string(stream));
}

}  // namespace trafo
