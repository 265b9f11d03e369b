// The real program printing to a device that takes no byte: a FIFO whose reader has stopped
// reading and whose buffer is full, with the wait for each byte made short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using trafo::testing::makeScratchFolder;
using trafo::testing::readFile;

// The worked design up to the menu, then "2" and Enter at the printer notice.
const fs::path kKeys = fs::path(TRAFO_SOURCE_DIR) / "tests/dialogue/cases/report-out-of-paper/keys";

// Takes the greatest path as the last screen, which relies on the screen files' names sorting in
// the order they were written.
std::string lastRow24(const fs::path& screens) {
    fs::path last;
    for (const auto& entry : fs::directory_iterator(screens)) {
        if (entry.path().extension() == ".txt" && entry.path() > last) last = entry.path();
    }
    const std::string text = readFile(last.string());
    std::size_t start = 0;
    // Steps over 23 line ends, which leaves `start` at the first character of row 24.
    for (int row = 1; row < 24; ++row) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

TEST(PrinterTimeout, StalledDeviceEndsTheProgramWithError24) {
    const fs::path scratch = makeScratchFolder();
    const fs::path port = scratch / "port";
    fs::create_directories(scratch / "screens");
    ASSERT_EQ(mkfifo(port.c_str(), 0600), 0);
    // The reader has to be opened first, since a non-blocking open for writing fails on a FIFO
    // without one. Non-blocking also lets this open return before there is a writer, and O_CLOEXEC
    // keeps the descriptor from the program under test.
    const int reader = open(port.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int writer = open(port.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string block(4096, 'f');
    while (write(writer, block.data(), block.size()) > 0) {
    }
    // A whole block can be refused while a little room remains, so single bytes fill the rest
    // until not even one more fits.
    while (write(writer, block.data(), 1) > 0) {
    }
    // The bytes stay in the FIFO because `reader` is still open. It has to remain open during the
    // run: without a reader the program would get a broken pipe instead of a device that stalls.
    close(writer);

    setenv("TRAFO_PRINTER_TIMEOUT_MS", "100", 1);
    const auto run = trafo::testing::runProgram(
        TRAFO_BINARY, {"--keys", kKeys.string(), "--screens", (scratch / "screens").string(),
                       "--printer", port.string()});
    // The program inherited the setting from this process; later tests must not.
    unsetenv("TRAFO_PRINTER_TIMEOUT_MS");
    close(reader);

    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("Error 24 at pgm-ctr: "), std::string::npos) << run.err;
    // rfind with position 0 looks only at the start, so the row has to begin with the error.
    EXPECT_EQ(lastRow24(scratch / "screens").rfind("Error 24 at pgm-ctr: ", 0), 0u);
    fs::remove_all(scratch);
}

// Cuts the recorded keys at their last "2\n" and continues with `afterDesign` instead, keeping the
// entry of the design before it.
std::string worked(const std::string& afterDesign) {
    return readFile(kKeys.string()).substr(0, readFile(kKeys.string()).rfind("2\n")) + afterDesign;
}

TEST(PrinterReports, TwoProgramsPrintingToOneFileKeepEveryReportWhole) {
    const fs::path scratch = makeScratchFolder();
    std::string thirty;
    // Each "2\n" prints one report, so the two programs together append 60.
    for (int i = 0; i < 30; ++i) thirty += "2\n";
    std::ofstream(scratch / "keys") << worked(thirty + "5");
    const auto print = [&] {
        return trafo::testing::runProgram(TRAFO_BINARY,
                                          {"--keys", (scratch / "keys").string(), "--printer",
                                           (scratch / "printer.prn").string()});
    };
    // launch::async gives each run its own thread, so the programs overlap; a deferred run would
    // start only at get().
    auto first = std::async(std::launch::async, print);
    auto second = std::async(std::launch::async, print);
    EXPECT_EQ(first.get().exitStatus, 0);
    EXPECT_EQ(second.get().exitStatus, 0);
    const std::string report =
        readFile(TRAFO_SOURCE_DIR "/tests/dialogue/report_expected/worked_design.prn");
    // Both programs print the same report, so the order in which they take turns does not matter,
    // but a report split by the other's bytes breaks the match.
    std::string sixty;
    for (int i = 0; i < 60; ++i) sixty += report;
    EXPECT_TRUE(readFile((scratch / "printer.prn").string()) == sixty);
    fs::remove_all(scratch);
}

TEST(PrinterReports, FileSizeLimitEndsWithError27AndTheSystemsReason) {
    const fs::path scratch = makeScratchFolder();
    const std::string printer = (scratch / "printer.prn").string();
    // The words after the script become $0, $1 and $2, so paths need no quoting. exec puts the
    // program in the shell's place, with its file size limit, and the status is the program's own.
    const auto run = trafo::testing::runProgram(
        "/bin/sh", {"-c", "ulimit -f 1; exec \"$0\" --keys \"$1\" --printer \"$2\"", TRAFO_BINARY,
                    kKeys.string(), printer});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const auto error = run.err.find("Error 27 at pgm-ctr: ");
    ASSERT_NE(error, std::string::npos) << run.err;
    // Compares everything after the error's line to the end, so the reason has to follow directly
    // and be the last thing printed.
    EXPECT_EQ(run.err.substr(run.err.find('\n', error) + 1),
              "trafo: cannot write to the printer " + printer + ": File too large\n");
    fs::remove_all(scratch);
}

TEST(PrinterReports, PrinterThatCannotBeOpenedIsNamedWithTheReason) {
    const fs::path scratch = makeScratchFolder();
    // The scratch folder itself is given as the printer, since a directory cannot be opened for
    // writing.
    const auto run = trafo::testing::runProgram(
        TRAFO_BINARY, {"--keys", kKeys.string(), "--printer", scratch.string()});
    EXPECT_EQ(run.exitStatus, 1);
    const auto error = run.err.find("Error 57 at pgm-ctr: ");
    ASSERT_NE(error, std::string::npos) << run.err;
    EXPECT_EQ(run.err.substr(run.err.find('\n', error) + 1),
              "trafo: cannot open the printer " + scratch.string() + ": Is a directory\n");
    fs::remove_all(scratch);
}

}  // namespace
