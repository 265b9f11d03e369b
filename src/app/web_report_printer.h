// The report printer of a web session: the dialogue hands it the report whole, and it goes on
// to the session, which offers it to the page as a download.
#pragma once

#include "documents/session_printer.h"
#include "frontends/web/report_delivery.h"

namespace trafo {

class WebReportPrinter : public SessionPrinter {
  public:
    explicit WebReportPrinter(ReportDelivery& delivery) : delivery_(delivery) {}
    void printReport(std::string_view stream, const DesignRecord& record) override;

  private:
    ReportDelivery& delivery_;
};

}  // namespace trafo
