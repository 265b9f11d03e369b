// The printer channel: opening the port, the byte-by-byte output with its time-out and
// fault checks, and the line-width rules.
#include "console/printer_channel.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <utility>

#include "console/program_end.h"
#include "console/urgent_stop.h"

namespace trafo {

namespace {

constexpr std::chrono::milliseconds kDefaultByteTimeout{30000};
// A device that claims to be ready and still refuses the byte is asked again after this.
constexpr std::chrono::milliseconds kRefusedRetryPause{10};
constexpr std::chrono::milliseconds kStopCheckInterval{100};

}  // namespace

int printerErrorForErrno(int error) {
    switch (error) {
        case ENOSPC:
            return kPrinterOutOfPaperError;
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
        case EBUSY:
        case ETIMEDOUT:
            return kPrinterTimeoutError;
        default:
            return kPrinterIoError;
    }
}

std::optional<int> printerErrorForStatus(int status) {
    if (status & LP_POUTPA) return kPrinterOutOfPaperError;
    if (!(status & LP_PSELECD)) return kPrinterIoError;
    if (!(status & LP_PERRORP)) return kPrinterIoError;  // the error line is active low
    return std::nullopt;
}

std::chrono::milliseconds printerTimeoutFromEnvironment() {
    const char* text = std::getenv("TRAFO_PRINTER_TIMEOUT_MS");
    if (text == nullptr || *text == '\0') return kDefaultByteTimeout;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value <= 0) return kDefaultByteTimeout;
    return std::chrono::milliseconds{value};
}

PrinterChannel::PrinterChannel(std::string path, std::chrono::milliseconds byteTimeout)
    : path_(std::move(path)), byteTimeout_(byteTimeout) {}

PrinterChannel::~PrinterChannel() {
    abandon();
}

void PrinterChannel::openPrinter(std::source_location where) {
    if (isOpen()) return;
    // Non-blocking, so that neither the open nor a busy device can hang the program; the
    // bounded wait for each byte is done with poll().
    const int fd = ::open(path_.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) fail(kPrinterIoError, where);
    fd_ = fd;
    struct stat info {};
    int status = 0;
    reportsStatus_ = ::fstat(fd_, &info) == 0 && S_ISCHR(info.st_mode) &&
                     ::ioctl(fd_, LPGETSTATUS, &status) == 0;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    brokenPipeIgnored_ = ::sigaction(SIGPIPE, &ignore, &savedBrokenPipe_) == 0;
}

void PrinterChannel::writePrinter(std::string_view text, std::source_location where) {
    if (text.size() <= static_cast<std::size_t>(kLineWidth) &&
        column_ + static_cast<int>(text.size()) > kLineWidth) {
        endPrinterLine(where);
    }
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        sendByte(byte, where);
        if (byte >= 32) {
            ++column_;
            if (column_ == kLineWidth) endPrinterLine(where);
        }
    }
}

void PrinterChannel::endPrinterLine(std::source_location where) {
    sendByte(13, where);
    sendByte(10, where);
    column_ = 0;
}

void PrinterChannel::closePrinter(std::source_location where) {
    if (!isOpen()) return;
    const int fd = std::exchange(fd_, -1);
    restoreBrokenPipeSignal();
    // Some file systems report a lost write only here; the report must not pass as sent.
    if (::close(fd) != 0 && errno != EINTR) fail(printerErrorForErrno(errno), where);
}

void PrinterChannel::abandon() noexcept {
    if (!isOpen()) return;
    ::close(std::exchange(fd_, -1));
    restoreBrokenPipeSignal();
}

void PrinterChannel::restoreBrokenPipeSignal() noexcept {
    if (brokenPipeIgnored_) ::sigaction(SIGPIPE, &savedBrokenPipe_, nullptr);
    brokenPipeIgnored_ = false;
}

void PrinterChannel::sendByte(std::uint8_t byte, const std::source_location& where) {
    if (!isOpen()) fail(kPrinterIoError, where);
    const auto deadline = std::chrono::steady_clock::now() + byteTimeout_;
    bool refusedWhenReady = false;
    for (;;) {
        const ssize_t written = ::write(fd_, &byte, 1);
        if (written == 1) break;
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            fail(printerErrorForErrno(errno), where);
        }
        // The device takes nothing now: wait for it, but only so long.
        waitUntilWritable(deadline, refusedWhenReady, where);
        refusedWhenReady = true;
    }
    if (reportsStatus_) checkPortStatus(where);
}

void PrinterChannel::waitUntilWritable(std::chrono::steady_clock::time_point deadline,
                                       bool refusedWhenReady, const std::source_location& where) {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    for (;;) {
        // A port that tells why it takes nothing (paper end, off line) is not waited for.
        if (reportsStatus_) checkPortStatus(where);
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || urgentStopRequested()) fail(kPrinterTimeoutError, where);
        // In slices, so that a request to stop is seen even if its signal came just before
        // the poll.
        auto left = std::min(duration_cast<milliseconds>(deadline - now) + milliseconds{1},
                             kStopCheckInterval);
        if (refusedWhenReady) {
            // Devices without readiness reporting say "ready" at once; do not spin on them.
            std::this_thread::sleep_for(std::min(left, kRefusedRetryPause));
            return;
        }
        pollfd request{fd_, POLLOUT, 0};
        const int ready = ::poll(&request, 1, static_cast<int>(left.count()));
        if (ready > 0) return;  // writable, or an error the next write reports
        if (ready < 0 && errno != EINTR) fail(kPrinterIoError, where);
    }
}

void PrinterChannel::checkPortStatus(const std::source_location& where) {
    int status = 0;
    if (::ioctl(fd_, LPGETSTATUS, &status) != 0) {
        if (errno == EINTR) return;
        fail(kPrinterIoError, where);
    }
    if (const auto error = printerErrorForStatus(status)) fail(*error, where);
}

void PrinterChannel::fail(int number, const std::source_location& where) {
    throw RuntimeError{number, locationNumber(where)};
}

}  // namespace trafo
