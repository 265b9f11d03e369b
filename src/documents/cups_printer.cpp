// The job goes through libcups: the server named by CUPS_SERVER or the client configuration,
// Create-Job, then one PDF document sent as the job's last.
#include "documents/cups_printer.h"

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "console/free_text.h"
#include "console/printer_channel.h"
#include "console/urgent_stop.h"
#include "documents/design_title.h"
#include "render/page_documents.h"

namespace trafo {

namespace {

constexpr int kConnectTimeoutMs = 10000;
// How long the server may stay silent while it is waited for, in slices of a wait after each
// of which libcups asks whether to go on.
constexpr double kSilenceLimitSeconds = 5;
constexpr double kWaitSliceSeconds = 0.25;

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};

std::string lastError() {
    return cupsLastErrorString() ? cupsLastErrorString() : cliText("neznama chyba");
}

// The server's own words about the queue.
std::string queueFault(const std::string& queue) {
    return filledIn(cliText("fronta %s: %s"), {queue, lastError()});
}

// One job's conversation with the server, shared by the printer and the thread that talks;
// the thread may outlive the printer when the server falls silent.
struct CupsJob {
    std::string title;
    std::string queue;
    std::string pdf;
    std::string server;

    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    std::string failure;  // empty: the job went through
    std::atomic<double> silentSeconds{0};

    void run();
    void finish(std::string why) {
        const std::lock_guard lock(mutex);
        failure = std::move(why);
        finished = true;
        changed.notify_all();
    }
};

// libcups asks after each slice of a wait without a word from the server whether to go on.
int goOnWaiting(http_t*, void* data) {
    auto& job = *static_cast<CupsJob*>(data);
    job.silentSeconds = job.silentSeconds + kWaitSliceSeconds;
    return job.silentSeconds < kSilenceLimitSeconds && !urgentStopRequested() ? 1 : 0;
}

void CupsJob::run() {
    std::unique_ptr<http_t, HttpCloser> http(httpConnect2(server.c_str(), ippPort(), nullptr,
                                                          AF_UNSPEC, cupsEncryption(), 1,
                                                          kConnectTimeoutMs, nullptr));
    if (!http) return finish(filledIn(cliText("server %s je nedostupny"), {server}));
    httpSetTimeout(http.get(), kWaitSliceSeconds, goOnWaiting, this);
    if (queue.empty()) {
        const char* fallback = cupsGetDefault2(http.get());
        if (!fallback) return finish(filledIn(cliText("na %s neni vychozi fronta"), {server}));
        queue = fallback;
    }
    const int job = cupsCreateJob(http.get(), queue.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) return finish(queueFault(queue));
    if (cupsStartDocument(http.get(), queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        return finish(queueFault(queue));
    }
    if (cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(http.get(), queue.c_str());
        return finish(queueFault(queue));
    }
    if (cupsFinishDocument(http.get(), queue.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        return finish(queueFault(queue));
    }
    finish({});
}

}  // namespace

void CupsPrinter::refuse(const std::string& what) {
    fail(PrinterFault{kPrinterIoError, "CUPS: " + what});
}

CupsPrinter::CupsPrinter(std::string queue, printout::Paper paper)
    : queue_(std::move(queue)), paper_(std::move(paper)) {}

void CupsPrinter::printReport(std::string_view stream, const DesignRecord& record) {
    auto job = std::make_shared<CupsJob>();
    job->title = designTitle(record);
    job->queue = queue_;
    render::RenderOptions options;
    options.title = job->title;
    job->pdf = render::renderPdf(printout::layOutPages(stream, paper_).pages, paper_, options);
    job->server = cupsServer();

    // The conversation runs on a thread of its own, so that a server that takes the
    // connection and then says nothing is left behind after its silence, with the thread.
    std::thread([job] { job->run(); }).detach();
    std::unique_lock lock(job->mutex);
    while (!job->finished) {
        job->changed.wait_for(lock, std::chrono::milliseconds(100));
        if (job->finished) break;
        if (urgentStopRequested()) refuse(cliText("tisk zastaven: program konci"));
        if (job->silentSeconds >= kSilenceLimitSeconds) {
            refuse(filledIn(cliText("server %s neodpovida"), {job->server}));
        }
    }
    if (!job->failure.empty()) refuse(job->failure);
}

}  // namespace trafo
