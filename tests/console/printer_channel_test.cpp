// The printer channel: the line-width rules on the bytes sent, the file it appends to, and the
// run-time errors of devices that are full, missing, stalled or gone.
#include "console/printer_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/lp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <source_location>
#include <string>
#include <vector>

#include "console/program_end.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Drives PrinterChannel against real files, FIFOs and /dev/full, and compares the bytes that
// arrive and the error numbers that come back. A test opens the printer, writes and then closes or
// abandons it; bytes in files are read back after closing. errorOf turns a thrown RuntimeError
// into a value to check, and Fifo plays a device that is full, slow or gone. The functions that
// map errno values, status bits and timeout texts are checked on their own, without a device.
// Throughout, 27 is out of paper, 24 a time-out or busy printer, and 57 another input or output
// failure.
struct ScratchFolder : testing::ScratchFolder {
    ScratchFolder() : testing::ScratchFolder("printer") {}
};

std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string repeat(char c, int count) {
    return std::string(static_cast<std::size_t>(count), c);
}

// One run of the channel: the texts go in turn to one open printer, columnAfter is the column
// before closing and sent the whole file after it. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits and underscores.
struct LineCase {
    const char* name;
    std::vector<std::string> texts;
    std::string sent;
    int columnAfter;
};

// From column 79, two characters would reach 81, so the line ends before them; one character
// reaches 80 and the line end follows at once, leaving column 0. Control bytes do not move the
// column but do count in a text's length: 70 plus eleven bytes is 81, so ten tabs and a b go to a
// new line, yet leave column 1. A text longer than 80 is split in place: 10 plus 70 fill the line
// and the other 20 begin the next.
const LineCase kLineCases[] = {
    {"TextThatWouldPassColumn80StartsANewLine",
     {repeat('a', 79), "bb"},
     repeat('a', 79) + "\r\nbb",
     2},
    {"Column80EndsTheLineByItself", {repeat('a', 80), "b"}, repeat('a', 80) + "\r\nb", 1},
    {"TextThatEndsAtColumn80Fits", {repeat('a', 79), "b"}, repeat('a', 79) + "b\r\n", 0},
    {"ControlBytesDoNotCount", {repeat('a', 79), "\x0e", "\x1b"}, repeat('a', 79) + "\x0e\x1b", 79},
    {"ControlBytesCountInTheLengthOfTheText",
     {repeat('a', 70), repeat('\t', 10) + "b"},
     repeat('a', 70) + "\r\n" + repeat('\t', 10) + "b",
     1},
    {"TextLongerThan80StartsWhereTheColumnStands",
     {repeat('a', 10), repeat('b', 90)},
     repeat('a', 10) + repeat('b', 70) + "\r\n" + repeat('b', 20),
     20},
    {"BytesAbove127Count", {repeat('a', 79), "\xb0"}, repeat('a', 79) + "\xb0\r\n", 0},
};

class PrinterLineWidth : public ::testing::TestWithParam<LineCase> {};

TEST_P(PrinterLineWidth, SendsTheBytesWithItsLineEnds) {
    ScratchFolder folder;
    PrinterChannel printer((folder / "out.prn").string(), 1s);
    printer.openPrinter();
    for (const std::string& text : GetParam().texts) printer.writePrinter(text);
    EXPECT_EQ(printer.column(), GetParam().columnAfter);
    printer.closePrinter();
    EXPECT_EQ(readBytes(folder / "out.prn"), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Rules, PrinterLineWidth, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterChannel, CreatesAMissingFileReadableByAllAndAppendsToAnExistingOne) {
    ScratchFolder folder;
    const fs::path path = folder / "out.prn";
    // With no mask, the file gets exactly the mode the channel asks for. Under the common mask 022
    // a request for 0666 would also end as 0644 and pass unnoticed. The mask belongs to the whole
    // process, so it is put back before the checks.
    const mode_t oldMask = umask(0);
    {
        PrinterChannel printer(path.string(), 1s);
        printer.openPrinter();
        printer.writePrinter("first");
        printer.endPrinterLine();
        printer.closePrinter();
    }
    umask(oldMask);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    // A second channel on the same path has to add to the seven bytes already there; truncating on
    // opening would leave only the second text.
    PrinterChannel printer(path.string(), 1s);
    printer.openPrinter();
    printer.writePrinter("second");
    printer.closePrinter();
    EXPECT_EQ(readBytes(path), "first\r\nsecond");
}

// The error thrown by `action`, given the location it is to carry.
template <typename Action>
RuntimeError errorOf(Action&& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error;
    }
    // An action that throws nothing fails the test here, and the number 0 returned then fails the
    // caller's comparison too. Exceptions of other types pass through to gtest.
    ADD_FAILURE() << "no run-time error";
    return RuntimeError{0, 0};
}

TEST(PrinterChannel, FullDeviceIsOutOfPaperAtTheCallersLocation) {
    // On Linux /dev/full opens normally and refuses each write with ENOSPC, so opening must
    // succeed and the error has to come from the write.
    PrinterChannel printer("/dev/full", 1s);
    printer.openPrinter();
    const auto here = std::source_location::current();
    const RuntimeError error = errorOf([&] { printer.writePrinter("x", here); });
    EXPECT_EQ(error.number, 27);
    EXPECT_EQ(error.location, locationNumber(here));
}

TEST(PrinterChannel, PrinterThatCannotBeOpenedIsError57) {
    ScratchFolder folder;
    const auto here = std::source_location::current();
    for (const fs::path& path : {folder / "no-such-folder/out.prn", folder / ""}) {
        PrinterChannel printer(path.string(), 1s);
        const RuntimeError error = errorOf([&] { printer.openPrinter(here); });
        EXPECT_EQ(error.number, 57) << path;
        EXPECT_EQ(error.location, locationNumber(here));
        EXPECT_FALSE(printer.isOpen());
    }
}

// A FIFO with its reading end held open by the test.
struct Fifo {
    explicit Fifo(const fs::path& where) : path(where) {
        if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("no fifo");
        // Non-blocking, because a plain open for reading would wait for a writer that does not
        // exist yet. It also makes read return at once when the FIFO is empty, on which the
        // draining loops rely.
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~Fifo() {
        // A test that closes the reader early leaves -1 here, so the descriptor is not closed a
        // second time.
        if (reader >= 0) close(reader);
    }
    // Writes into the FIFO until its buffer takes no more.
    void fill() const {
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const std::string block(4096, 'f');
        while (write(writer, block.data(), block.size()) > 0 || errno == EINTR) {
        }
        // A pipe takes a write of up to PIPE_BUF bytes, 4096 on Linux, whole or not at all, so the
        // loop above can stop with some room left. Single bytes use that up, and the next byte
        // from anyone is refused.
        while (write(writer, block.data(), 1) > 0) {
        }
        close(writer);
    }
    fs::path path;
    int reader = -1;
};

TEST(PrinterChannel, DeviceThatTakesNoByteWithinTheWaitIsATimeOut) {
    ScratchFolder folder;
    Fifo fifo(folder / "port");
    ASSERT_GE(fifo.reader, 0);
    // Filled before the channel opens it and drained by nobody, so the first byte finds no room
    // and the wait of 50 ms runs out.
    fifo.fill();
    PrinterChannel printer(fifo.path.string(), 50ms);
    printer.openPrinter();
    EXPECT_EQ(errorOf([&] { printer.writePrinter("x"); }).number, 24);
}

TEST(PrinterChannel, OutputIsCutWhereTheByteThatFoundNoRoomStood) {
    ScratchFolder folder;
    Fifo fifo(folder / "port");
    ASSERT_GE(fifo.reader, 0);
    // A small pipe lets the free room be set to the byte. The kernel may round the size up, so the
    // returned size is used from here on.
    const int size = fcntl(fifo.reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(size, 5);
    {
        const int writer = open(fifo.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const std::string almostFull(static_cast<std::size_t>(size - 5), 'f');
        ASSERT_EQ(write(writer, almostFull.data(), almostFull.size()), size - 5);
        close(writer);
    }
    PrinterChannel printer(fifo.path.string(), 50ms);
    printer.openPrinter();
    EXPECT_EQ(errorOf([&] { printer.writePrinter("abcdefgh"); }).number, 24);
    std::string received;
    char buffer[4096];
    // The printer still holds the writing end, so no end of file comes; the loop stops because the
    // non-blocking read fails once the pipe is empty.
    for (ssize_t n; (n = read(fifo.reader, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
    // With five bytes free, abcde arrives behind the last filler byte and fgh is lost. A
    // non-blocking write of all eight at once would be refused whole, so this result depends on
    // the text going out in smaller pieces.
    EXPECT_EQ(received.substr(received.size() - 6), "fabcde");
}

TEST(PrinterChannel, SlowDeviceThatTakesTheByteWithinTheWaitIsNoError) {
    ScratchFolder folder;
    Fifo fifo(folder / "port");
    ASSERT_GE(fifo.reader, 0);
    fifo.fill();
    // The wait is far longer than the child's pause of 100 ms, so a busy machine does not turn the
    // slow device into a time-out.
    PrinterChannel printer(fifo.path.string(), 10s);
    printer.openPrinter();
    // Drain the FIFO from a child while the channel waits for room.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Gives the parent time to reach its write while the FIFO is still full; draining at once
        // could leave nothing to wait for.
        usleep(100000);
        char buffer[65536];
        while (read(fifo.reader, buffer, sizeof buffer) > 0) {
        }
        // Leaves without running destructors or exit handlers; returning from the test would carry
        // on with gtest a second time in the child.
        _exit(0);
    }
    EXPECT_NO_THROW(printer.writePrinter("x"));
    printer.closePrinter();
    waitpid(child, nullptr, 0);
}

TEST(PrinterChannel, FifoWithoutReaderCannotBeOpened) {
    ScratchFolder folder;
    const fs::path path = folder / "port";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // No reading end is open, so a non-blocking open for writing fails with ENXIO. A blocking one
    // would wait for a reader and hang the test.
    PrinterChannel printer(path.string(), 1s);
    EXPECT_EQ(errorOf([&] { printer.openPrinter(); }).number, 57);
}

TEST(PrinterChannel, ReaderThatWentAwayIsAnErrorNotABrokenPipeSignal) {
    ScratchFolder folder;
    Fifo fifo(folder / "port");
    ASSERT_GE(fifo.reader, 0);
    PrinterChannel printer(fifo.path.string(), 1s);
    printer.openPrinter();
    // Once the only reading end is closed, a write fails with EPIPE and also raises SIGPIPE, whose
    // default action would end the test program.
    close(std::exchange(fifo.reader, -1));
    EXPECT_EQ(errorOf([&] { printer.writePrinter("x"); }).number, 57);
    printer.abandon();
    struct sigaction now {};
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);  // restored once the channel is closed
}

TEST(PrinterErrors, WriteFailuresMapToTimeOutOutOfPaperOrInputOutput) {
    const std::pair<int, int> cases[] = {{ENOSPC, 27}, {EAGAIN, 24}, {EBUSY, 24},  {ETIMEDOUT, 24},
                                         {EIO, 57},    {EPIPE, 57},  {ENODEV, 57}, {EBADF, 57}};
    for (const auto& [error, number] : cases)
        EXPECT_EQ(printerErrorForErrno(error), number) << error;
}

TEST(PrinterErrors, FullFileSystemQuotaAndFileSizeLimitAreOutOfPaper) {
    for (const int error : {EDQUOT, EFBIG}) EXPECT_EQ(printerErrorForErrno(error), 27) << error;
}

TEST(PrinterErrors, OpenFailuresMapToBusyNoRoomOrInputOutput) {
    // Opening has its own table because one errno can give two numbers: EAGAIN is 24 when writing
    // but 57 when opening.
    const std::pair<int, int> cases[] = {{EBUSY, 24},  {ENOSPC, 27}, {EDQUOT, 27}, {EACCES, 57},
                                         {ENOENT, 57}, {EISDIR, 57}, {ENXIO, 57},  {EAGAIN, 57}};
    for (const auto& [error, number] : cases)
        EXPECT_EQ(printerErrorForOpenErrno(error), number) << error;
}

TEST(PrinterChannel, FailureNamesThePrinterAndTheSystemsReason) {
    ScratchFolder folder;
    const fs::path path = folder / "no-such-folder/out.prn";
    PrinterChannel printer(path.string(), 1s);
    const RuntimeError error = errorOf([&] { printer.openPrinter(); });
    const auto failure = lastPrinterFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, error.number);
    EXPECT_EQ(failure->location, error.location);
    EXPECT_EQ(failure->text,
              "cannot open the printer " + path.string() + ": No such file or directory");

    // A later failure replaces the earlier one, so the text read next has to be the full device's.
    PrinterChannel full("/dev/full", 1s);
    full.openPrinter();
    errorOf([&] { full.writePrinter("x"); });
    EXPECT_EQ(lastPrinterFailure()->text,
              "cannot write to the printer /dev/full: No space left on device");
}

TEST(PrinterChannel, FileSizeLimitIsOutOfPaperNotASignalThatEndsTheProgram) {
    ScratchFolder folder;
    const fs::path path = folder / "out.prn";
    // The size limit and the signal concern a whole process, so a child takes them. A gtest
    // failure in the child would not reach the parent, hence the verdict travels in the exit
    // status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        PrinterChannel printer(path.string(), 1s);
        int number = 0;
        try {
            printer.openPrinter();
            printer.writePrinter(repeat('a', 60));
            // The second text would pass column 80, so a line end goes first: 60 and 2 bytes leave
            // room for 38 of the b's under the limit of 100. The write after that fails with
            // EFBIG, provided SIGXFSZ does not end the process.
            printer.writePrinter(repeat('b', 60));
        } catch (const RuntimeError& error) {
            number = error.number;
        }
        printer.abandon();
        struct sigaction now {};
        sigaction(SIGXFSZ, nullptr, &now);
        _exit(number == 27 && now.sa_handler == SIG_DFL ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size(path), 100u);
}

TEST(PrinterChannel, FileLockedForAnotherReportIsWaitedForThenBusy) {
    ScratchFolder folder;
    const fs::path path = folder / "out.prn";
    // flock locks belong to the open file description, so this separate open conflicts with the
    // channel's as another program's would, even within one process.
    const int other = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    PrinterChannel printer(path.string(), 50ms);
    EXPECT_EQ(errorOf([&] { printer.openPrinter(); }).number, 24);
    EXPECT_EQ(lastPrinterFailure()->text,
              "the printer " + path.string() + " stays in use by another program");
    printer.abandon();
    // Closing the only descriptor of that description releases its lock, and the same channel
    // object can then open the printer.
    close(other);
    printer.openPrinter();
    // Locked until the report is closed.
    const int third = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_NE(flock(third, LOCK_EX | LOCK_NB), 0);
    printer.closePrinter();
    EXPECT_EQ(flock(third, LOCK_EX | LOCK_NB), 0);
    close(third);
}

TEST(PrinterErrors, ParallelPortStatusByte) {
    // A set LP_PERRORP means no error and a set LP_PBUSY means not busy, so a ready printer shows
    // both beside LP_PSELECD. The cases below each change one bit of this.
    const int ready = LP_PSELECD | LP_PERRORP | LP_PBUSY;
    EXPECT_EQ(printerErrorForStatus(ready), std::nullopt);
    EXPECT_EQ(printerErrorForStatus(ready | LP_POUTPA), 27);
    EXPECT_EQ(printerErrorForStatus(ready & ~LP_PSELECD), 57);
    EXPECT_EQ(printerErrorForStatus(ready & ~LP_PERRORP), 57);
}

TEST(PrinterErrors, WaitIsShortenedOnlyByAPositiveNumberOfMilliseconds) {
    // The standing wait is 30 s, and a text that is not wholly a positive number leaves it in
    // force: 12x is not read as 12.
    const std::pair<const char*, std::chrono::milliseconds> cases[] = {
        {"250", 250ms}, {"0", 30s}, {"-5", 30s}, {"12x", 30s}, {"", 30s}};
    for (const auto& [text, wait] : cases) {
        EXPECT_EQ(printerTimeoutFromText(text), wait) << text;
    }
    EXPECT_EQ(printerTimeoutFromText(nullptr), 30s);
}

}  // namespace
}  // namespace trafo
