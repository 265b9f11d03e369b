// The report as a download.
#include "frontends/web/report_sink.h"

namespace trafo {

Download PrinterBytesSink::fromPrinterBytes(std::string printerBytes) const {
    return Download{"trafo-report.prn", "application/octet-stream", std::move(printerBytes)};
}

std::unique_ptr<ReportSink> makeReportSink() {
    return std::make_unique<PrinterBytesSink>();
}

}  // namespace trafo
