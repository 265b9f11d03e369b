// The real program printing to a device that takes no byte: a FIFO whose reader has stopped
// reading and whose buffer is full, with the wait for each byte made short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using trafo::testing::makeScratchFolder;
using trafo::testing::readFile;

// The worked design up to the menu, then "2" and Enter at the printer notice.
const fs::path kKeys = fs::path(TRAFO_SOURCE_DIR) / "tests/dialogue/cases/report-out-of-paper/keys";

std::string lastRow24(const fs::path& screens) {
    fs::path last;
    for (const auto& entry : fs::directory_iterator(screens)) {
        if (entry.path().extension() == ".txt" && entry.path() > last) last = entry.path();
    }
    const std::string text = readFile(last.string());
    std::size_t start = 0;
    for (int row = 1; row < 24; ++row) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

TEST(PrinterTimeout, StalledDeviceEndsTheProgramWithError24) {
    const fs::path scratch = makeScratchFolder();
    const fs::path port = scratch / "port";
    fs::create_directories(scratch / "screens");
    ASSERT_EQ(mkfifo(port.c_str(), 0600), 0);
    const int reader = open(port.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int writer = open(port.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string block(4096, 'f');
    while (write(writer, block.data(), block.size()) > 0) {
    }
    while (write(writer, block.data(), 1) > 0) {
    }
    close(writer);

    setenv("TRAFO_PRINTER_TIMEOUT_MS", "100", 1);
    const auto run = trafo::testing::runProgram(
        TRAFO_BINARY, {"--keys", kKeys.string(), "--screens", (scratch / "screens").string(),
                       "--printer", port.string()});
    unsetenv("TRAFO_PRINTER_TIMEOUT_MS");
    close(reader);

    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("Error 24 at pgm-ctr: "), std::string::npos) << run.err;
    EXPECT_EQ(lastRow24(scratch / "screens").rfind("Error 24 at pgm-ctr: ", 0), 0u);
    fs::remove_all(scratch);
}

}  // namespace
