// What a web session hands out when the dialogue has printed its report: the one place where
// the printer's bytes become the file the browser downloads.
#pragma once

#include <functional>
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

// The sink of a server that was given none: the printer's bytes.
std::unique_ptr<ReportSink> makeReportSink();

// Makes the sink the server's sessions share; the program hands in one that renders the page.
// The sink is called on the sessions' threads, so it must be safe to call from several.
using ReportSinkFactory = std::function<std::unique_ptr<ReportSink>()>;

}  // namespace trafo
