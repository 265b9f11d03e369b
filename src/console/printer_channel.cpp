// The printer channel: opening the port, the byte-by-byte output with its time-out and
// fault checks, and the line-width rules.
#include "console/printer_channel.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "console/program_end.h"
#include "console/urgent_stop.h"

namespace trafo {

namespace {

// A device that claims to be ready and still refuses the byte is asked again after this.
constexpr std::chrono::milliseconds kRefusedRetryPause{10};
constexpr std::chrono::milliseconds kStopCheckInterval{100};

// A program's dialogue runs on one thread, each web session's on its own, so the last
// failure is kept per thread: sessions printing at once never see each other's.
thread_local std::optional<PrinterFailure> tLastFailure;

std::string systemReason(int error) {
    return std::strerror(error);
}

const char* statusReason(int status) {
    if (status & LP_POUTPA) return "out of paper";
    if (!(status & LP_PSELECD)) return "off line";
    return "in error";
}

bool ignoreSignal(int signal, struct sigaction& saved) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return ::sigaction(signal, &ignore, &saved) == 0;
}

}  // namespace

int printerErrorForErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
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

int printerErrorForOpenErrno(int error) {
    switch (error) {
        case EBUSY:
            return kPrinterTimeoutError;
        case ENOSPC:
        case EDQUOT:
            return kPrinterOutOfPaperError;
        default:
            return kPrinterIoError;
    }
}

std::optional<PrinterFailure> lastPrinterFailure() {
    return tLastFailure;
}

std::optional<int> printerErrorForStatus(int status) {
    if (status & LP_POUTPA) return kPrinterOutOfPaperError;
    if (!(status & LP_PSELECD)) return kPrinterIoError;
    if (!(status & LP_PERRORP)) return kPrinterIoError;  // the error line is active low
    return std::nullopt;
}

std::chrono::milliseconds printerTimeoutFromText(const char* text) {
    if (text == nullptr || *text == '\0') return kDefaultPrinterByteTimeout;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value <= 0) return kDefaultPrinterByteTimeout;
    return std::chrono::milliseconds{value};
}

PrinterChannel::PrinterChannel(std::string path, std::chrono::milliseconds byteTimeout)
    : path_(std::move(path)), byteTimeout_(byteTimeout) {}

PrinterChannel::~PrinterChannel() {
    abandon();
}

void PrinterChannel::openPrinter(std::source_location where) {
    if (inMemory_) return;
    if (isOpen()) return;
    // Non-blocking, so that neither the open nor a busy device can hang the program; the
    // bounded wait for each byte is done with poll().
    int fd;
    do {
        fd = ::open(path_.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        fail(printerErrorForOpenErrno(error),
             "cannot open the printer " + path_ + ": " + systemReason(error), where);
    }
    fd_ = fd;
    brokenPipeIgnored_ = ignoreSignal(SIGPIPE, savedBrokenPipe_);
    fileSizeIgnored_ = ignoreSignal(SIGXFSZ, savedFileSize_);
    lockForTheReport(where);
    struct stat info {};
    int status = 0;
    reportsStatus_ = ::fstat(fd_, &info) == 0 && S_ISCHR(info.st_mode) &&
                     ::ioctl(fd_, LPGETSTATUS, &status) == 0;
}

void PrinterChannel::lockForTheReport(const std::source_location& where) {
    // Another program's report is waited for as long as a byte would be.
    const auto deadline = std::chrono::steady_clock::now() + byteTimeout_;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return;  // a file system without locks: print unlocked
        if (std::chrono::steady_clock::now() >= deadline) {
            fail(kPrinterTimeoutError, "the printer " + path_ + " stays in use by another program",
                 where);
        }
        if (urgentStopRequested()) {
            fail(kPrinterTimeoutError,
                 "printing to the printer " + path_ + " stopped: the program ends", where);
        }
        std::this_thread::sleep_for(kRefusedRetryPause);
    }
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
    // Some file systems report a lost write only here; the report must not pass as sent.
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    const int error = errno;
    restoreSignals();
    if (!closed) {
        fail(printerErrorForErrno(error),
             "cannot write to the printer " + path_ + ": " + systemReason(error), where);
    }
}

void PrinterChannel::abandon() noexcept {
    if (!isOpen()) return;
    ::close(std::exchange(fd_, -1));
    restoreSignals();
}

void PrinterChannel::restoreSignals() noexcept {
    if (brokenPipeIgnored_) ::sigaction(SIGPIPE, &savedBrokenPipe_, nullptr);
    brokenPipeIgnored_ = false;
    if (fileSizeIgnored_) ::sigaction(SIGXFSZ, &savedFileSize_, nullptr);
    fileSizeIgnored_ = false;
}

void PrinterChannel::sendByte(std::uint8_t byte, const std::source_location& where) {
    if (inMemory_) {
        collected_ += static_cast<char>(byte);
        return;
    }
    if (!isOpen()) fail(kPrinterIoError, "the printer " + path_ + " is not open", where);
    const auto deadline = std::chrono::steady_clock::now() + byteTimeout_;
    bool refusedWhenReady = false;
    for (;;) {
        const ssize_t written = ::write(fd_, &byte, 1);
        if (written == 1) break;
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            const int error = errno;
            fail(printerErrorForErrno(error),
                 "cannot write to the printer " + path_ + ": " + systemReason(error), where);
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
        if (now >= deadline) {
            fail(kPrinterTimeoutError,
                 "the printer " + path_ + " took no byte within " +
                     std::to_string(byteTimeout_.count()) + " ms",
                 where);
        }
        if (urgentStopRequested()) {
            fail(kPrinterTimeoutError,
                 "printing to the printer " + path_ + " stopped: the program ends", where);
        }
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
        if (ready < 0 && errno != EINTR) {
            fail(kPrinterIoError,
                 "cannot wait for the printer " + path_ + ": " + systemReason(errno), where);
        }
    }
}

void PrinterChannel::checkPortStatus(const std::source_location& where) {
    int status = 0;
    if (::ioctl(fd_, LPGETSTATUS, &status) != 0) {
        if (errno == EINTR) return;
        fail(kPrinterIoError,
             "cannot ask the printer " + path_ + " for its state: " + systemReason(errno), where);
    }
    if (const auto error = printerErrorForStatus(status)) {
        fail(*error, "the printer " + path_ + " is " + statusReason(status), where);
    }
}

void PrinterChannel::fail(int number, const std::string& reason,
                          const std::source_location& where) {
    const int location = locationNumber(where);
    tLastFailure = PrinterFailure{number, location, reason};
    throw RuntimeError{number, location};
}

}  // namespace trafo
