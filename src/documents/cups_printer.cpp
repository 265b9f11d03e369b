// The job goes through libcups: the server named by CUPS_SERVER or the client configuration,
// Create-Job, then one PDF document sent as the job's last.
#include "documents/cups_printer.h"

#include <cups/cups.h>

#include <memory>
#include <utility>

#include "console/printer_channel.h"
#include "documents/design_title.h"
#include "render/page_documents.h"

namespace trafo {

namespace {

constexpr int kConnectTimeoutMs = 10000;

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};

std::string lastError() {
    return cupsLastErrorString() ? cupsLastErrorString() : "unknown error";
}

}  // namespace

void CupsPrinter::refuse(const std::string& what) {
    fail(PrinterFault{kPrinterIoError, "CUPS: " + what});
}

CupsPrinter::CupsPrinter(std::string queue, printout::Paper paper)
    : queue_(std::move(queue)), paper_(std::move(paper)) {}

void CupsPrinter::printReport(std::string_view stream, const DesignRecord& record) {
    const std::string title = designTitle(record);
    render::RenderOptions options;
    options.title = title;
    const std::string pdf =
        render::renderPdf(printout::layOutPages(stream, paper_).pages, paper_, options);

    const std::string server = cupsServer();
    std::unique_ptr<http_t, HttpCloser> http(httpConnect2(server.c_str(), ippPort(), nullptr,
                                                          AF_UNSPEC, cupsEncryption(), 1,
                                                          kConnectTimeoutMs, nullptr));
    if (!http) refuse("cannot reach the server " + server);
    std::string queue = queue_;
    if (queue.empty()) {
        const char* fallback = cupsGetDefault2(http.get());
        if (!fallback) refuse("no default queue on " + server);
        queue = fallback;
    }
    const int job = cupsCreateJob(http.get(), queue.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) refuse("queue " + queue + ": " + lastError());
    if (cupsStartDocument(http.get(), queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        refuse("queue " + queue + ": " + lastError());
    }
    if (cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(http.get(), queue.c_str());
        refuse("queue " + queue + ": " + lastError());
    }
    if (cupsFinishDocument(http.get(), queue.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        refuse("queue " + queue + ": " + lastError());
    }
}

}  // namespace trafo
