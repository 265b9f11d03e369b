// The report a web session prints, as the PDF the page offers for download.
#include "app/web_report_pdf.h"

#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "app/documents_module_loader.h"
#include "console/free_text.h"

namespace trafo {

namespace {

class PdfReportSink : public ReportSink {
  public:
    Download fromPrinterBytes(std::string printerBytes) const override {
        PrintoutOptions options;
        options.input = "-";
        options.output = "-";
        options.format = "pdf";
        std::istringstream in(printerBytes);
        std::ostringstream pdf;
        std::ostringstream messages;
        int status = 1;
        try {
            // One report at a time: the renderer's font set is shared by the sessions.
            std::lock_guard<std::mutex> lock(rendering_);
            status = documentsModule().runPrintout(options, in, pdf, messages);
        } catch (const std::runtime_error& error) {
            messages << error.what() << "\n";
        }
        if (status == 0) return Download{"trafo-report.pdf", "application/pdf", pdf.str()};
        std::cerr << "trafo serve: " << cliText("sestava jde jako bajty tiskarny: ")
                  << messages.str();
        return PrinterBytesSink().fromPrinterBytes(std::move(printerBytes));
    }

  private:
    mutable std::mutex rendering_;
};

}  // namespace

std::unique_ptr<ReportSink> makePdfReportSink() {
    return std::make_unique<PdfReportSink>();
}

}  // namespace trafo
