// Printer failures of sessions that print at once: each session's dialogue thread reads back
// its own printer's failure, never another's.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "console/printer_channel.h"
#include "console/program_end.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using namespace std::chrono_literals;

// Opens a printer in a folder that does not exist; true when the failure read back afterwards
// is this printer's.
bool failsWithItsOwnText(const std::string& path) {
    PrinterChannel printer(path, 1s);
    try {
        printer.openPrinter();
    } catch (const RuntimeError&) {
    }
    const auto failure = lastPrinterFailure();
    return failure && failure->text.starts_with("cannot open the printer " + path + ": ");
}

TEST(PrinterFailureThreads, EachSessionSeesItsOwnPrintersFailure) {
    testing::ScratchFolder folder("printer-threads");
    const std::string mine = (folder / "missing-main/out.prn").string();
    ASSERT_TRUE(failsWithItsOwnText(mine));

    constexpr int kSessions = 8;
    constexpr int kRounds = 300;
    std::atomic<int> foreign{0};
    std::barrier start(kSessions);
    std::vector<std::thread> sessions;
    for (int s = 0; s < kSessions; ++s) {
        sessions.emplace_back([&, s] {
            // Names of different lengths, so a text torn between two writers shows.
            const std::string path =
                (folder / ("missing-" + std::string(static_cast<std::size_t>(s + 1), 'x')) /
                 "out.prn")
                    .string();
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                if (!failsWithItsOwnText(path)) ++foreign;
            }
        });
    }
    for (std::thread& session : sessions) session.join();
    EXPECT_EQ(foreign.load(), 0);

    // The failures on the other threads left this thread's own untouched.
    const auto failure = lastPrinterFailure();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->text.starts_with("cannot open the printer " + mine + ": "))
        << failure->text;
}

TEST(PrinterFailureThreads, AThreadThatNeverFailedHasNoFailure) {
    failsWithItsOwnText("/nonexistent-folder-of-trafo/out.prn");
    std::optional<PrinterFailure> seen{PrinterFailure{}};
    std::thread([&] { seen = lastPrinterFailure(); }).join();
    EXPECT_FALSE(seen);
}

}  // namespace
}  // namespace trafo
