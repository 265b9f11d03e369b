// The job goes through libcups: the server named by CUPS_SERVER or the client configuration,
// Create-Job, then one PDF document sent as the job's last. libcups and the libraries it
// brings (TLS, Kerberos, service discovery, D-Bus) are opened with the first job, so that
// the module's other documents start without them.
#include "documents/cups_printer.h"

#include <cups/cups.h>
#include <dlfcn.h>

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

constexpr const char* kCupsLibrary = "libcups.so.2";

// The libcups calls a job makes, looked up when the first job starts.
struct CupsCalls {
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::cupsGetDefault2) cupsGetDefault2 = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    std::string failure;  // why libcups could not be opened; empty once it is
};

template <typename Function>
bool lookUp(void* library, const char* name, Function& function, std::string& failure) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && failure.empty()) failure = std::string(kCupsLibrary) + " has no " + name;
    return function != nullptr;
}

CupsCalls openCups() {
    CupsCalls calls;
    // Kept open to the end: libcups keeps its state for the process.
    void* library = dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        calls.failure =
            "cannot open " + std::string(kCupsLibrary) + (why ? ": " + std::string(why) : "");
        return calls;
    }
    std::string& f = calls.failure;
    lookUp(library, "httpConnect2", calls.httpConnect2, f);
    lookUp(library, "httpClose", calls.httpClose, f);
    lookUp(library, "httpSetTimeout", calls.httpSetTimeout, f);
    lookUp(library, "ippPort", calls.ippPort, f);
    lookUp(library, "cupsEncryption", calls.cupsEncryption, f);
    lookUp(library, "cupsServer", calls.cupsServer, f);
    lookUp(library, "cupsGetDefault2", calls.cupsGetDefault2, f);
    lookUp(library, "cupsCreateJob", calls.cupsCreateJob, f);
    lookUp(library, "cupsStartDocument", calls.cupsStartDocument, f);
    lookUp(library, "cupsWriteRequestData", calls.cupsWriteRequestData, f);
    lookUp(library, "cupsFinishDocument", calls.cupsFinishDocument, f);
    lookUp(library, "cupsLastErrorString", calls.cupsLastErrorString, f);
    return calls;
}

const CupsCalls& cups() {
    static const CupsCalls calls = openCups();
    return calls;
}

struct HttpCloser {
    void operator()(http_t* http) const { cups().httpClose(http); }
};

std::string lastError() {
    const char* said = cups().cupsLastErrorString();
    return said ? said : cliText("neznama chyba");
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
    const CupsCalls& c = cups();
    std::unique_ptr<http_t, HttpCloser> http(c.httpConnect2(server.c_str(), c.ippPort(), nullptr,
                                                            AF_UNSPEC, c.cupsEncryption(), 1,
                                                            kConnectTimeoutMs, nullptr));
    if (!http) return finish(filledIn(cliText("server %s je nedostupny"), {server}));
    c.httpSetTimeout(http.get(), kWaitSliceSeconds, goOnWaiting, this);
    if (queue.empty()) {
        const char* fallback = c.cupsGetDefault2(http.get());
        if (!fallback) return finish(filledIn(cliText("na %s neni vychozi fronta"), {server}));
        queue = fallback;
    }
    const int job = c.cupsCreateJob(http.get(), queue.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) return finish(queueFault(queue));
    if (c.cupsStartDocument(http.get(), queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        return finish(queueFault(queue));
    }
    if (c.cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        c.cupsFinishDocument(http.get(), queue.c_str());
        return finish(queueFault(queue));
    }
    if (c.cupsFinishDocument(http.get(), queue.c_str()) > IPP_STATUS_OK_CONFLICTING) {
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
    const CupsCalls& calls = cups();
    if (!calls.failure.empty()) refuse(calls.failure);
    job->server = calls.cupsServer();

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
