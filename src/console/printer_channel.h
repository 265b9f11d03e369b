// The printer channel: bytes for the printer go to the device or file that stands for the
// parallel printer port, with the 80-column line rule and every byte checked on the way.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace trafo {

inline constexpr int kPrinterTimeoutError = 24;
inline constexpr int kPrinterOutOfPaperError = 27;
inline constexpr int kPrinterIoError = 57;

// The run-time error for a failed write's errno: time-out 24, out of paper (or a full
// file system, quota or file-size limit) 27, else 57.
int printerErrorForErrno(int error);

// The run-time error for a failed open's errno: busy 24, no room 27, else 57.
int printerErrorForOpenErrno(int error);

// The last printer failure on the calling thread (the dialogue's, whose run it ended), for the
// line after the program's error line: the run-time error and a text that names the printer
// and the reason.
struct PrinterFailure {
    int number = 0;
    int location = 0;
    std::string text;
};
std::optional<PrinterFailure> lastPrinterFailure();

// The run-time error a parallel port's status byte (LPGETSTATUS) stands for, if any:
// paper end 27, not selected or an error 57.
std::optional<int> printerErrorForStatus(int status);

// How long a byte may wait for the device unless the settings say otherwise.
inline constexpr std::chrono::milliseconds kDefaultPrinterByteTimeout{30000};

// The wait a setting's text asks for: a positive number of milliseconds, else the default
// (also for no text).
std::chrono::milliseconds printerTimeoutFromText(const char* text);

class PrinterChannel {
  public:
    static constexpr int kLineWidth = 80;

    PrinterChannel(std::string path, std::chrono::milliseconds byteTimeout);
    // A channel that keeps the bytes in memory, with the same line-width rules: the stream of
    // a report that is rendered rather than sent to a port.
    static PrinterChannel inMemory() { return PrinterChannel(); }
    ~PrinterChannel();
    PrinterChannel(const PrinterChannel&) = delete;
    PrinterChannel& operator=(const PrinterChannel&) = delete;

    // Opens the device or file for appending, creating a missing file, and locks it for the
    // time of the report, so that two programs never mix their reports; sends nothing.
    // A printer that cannot be opened is a run-time error at the caller (mostly 57).
    void openPrinter(std::source_location where = std::source_location::current());
    // Sends the bytes of the text, unchanged, with the line-width rules.
    void writePrinter(std::string_view text,
                      std::source_location where = std::source_location::current());
    // CR LF; the column starts again at 0.
    void endPrinterLine(std::source_location where = std::source_location::current());
    // Closes the port; sends nothing.
    void closePrinter(std::source_location where = std::source_location::current());
    // Closes the port without looking at the outcome: the way out when the program ends.
    void abandon() noexcept;

    bool isOpen() const { return fd_ >= 0; }
    // The bytes written so far to a channel made by inMemory().
    const std::string& collected() const { return collected_; }
    int column() const { return column_; }

  private:
    PrinterChannel() : inMemory_(true) {}
    void sendByte(std::uint8_t byte, const std::source_location& where);
    void waitUntilWritable(std::chrono::steady_clock::time_point deadline, bool refusedWhenReady,
                           const std::source_location& where);
    void checkPortStatus(const std::source_location& where);
    void lockForTheReport(const std::source_location& where);
    [[noreturn]] void fail(int number, const std::string& reason,
                           const std::source_location& where);
    void restoreSignals() noexcept;

    std::string path_;
    std::chrono::milliseconds byteTimeout_;
    int fd_ = -1;
    int column_ = 0;
    bool reportsStatus_ = false;
    // A reader that went away, or a file at the size limit, must give an error, not a
    // SIGPIPE or SIGXFSZ that kills the program.
    bool brokenPipeIgnored_ = false;
    struct sigaction savedBrokenPipe_ {};
    bool fileSizeIgnored_ = false;
    struct sigaction savedFileSize_ {};
    bool inMemory_ = false;
    std::string collected_;
};

}  // namespace trafo
