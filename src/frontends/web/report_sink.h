// What a web session hands out when the dialogue has printed its report: the one place where
// the printer's bytes become the file the browser downloads.
#pragma once

#include <memory>
#include <string>

namespace trafo {

struct Download {
    std::string fileName;
    std::string contentType;
    std::string body;
};

class ReportSink {
  public:
    virtual ~ReportSink() = default;
    // `printerBytes` is one whole report as the printer port received it.
    virtual Download fromPrinterBytes(std::string printerBytes) const = 0;
};

// The FX-80 bytes themselves, as the printer file holds them.
class PrinterBytesSink : public ReportSink {
  public:
    Download fromPrinterBytes(std::string printerBytes) const override;
};

// The sink every web session uses. A renderer of the printed page plugs in here.
std::unique_ptr<ReportSink> makeReportSink();

}  // namespace trafo
