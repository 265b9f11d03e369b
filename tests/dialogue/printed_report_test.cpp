// The printed report of finished designs: the bytes that reach the printer file, compared with
// expected files, appending, the notice and the report date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../design/design_fixture.h"
#include "design/performance.h"
#include "design/winding_build.h"
#include "dialogue/report_stream.h"
#include "dialogue/screens.h"
#include "page_capture.h"
#include "scratch_folder.h"
#include "screen_rows.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

const fs::path kExpected = fs::path(TRAFO_SOURCE_DIR) / "tests/dialogue/report_expected";

// The binary mode keeps every carriage return and line feed as it stands in the file, since the
// comparisons are of bytes. A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

fs::path scratchFolder() {
    return testing::makeScratchFolder("report");
}

// Row r of the text screen without its trailing blanks.
std::string rowText(const Screen& screen, int row) {
    return testing::withoutTrailingBlanks(testing::screenRow(screen, row));
}

// A design as the menu finds it: accepted build, performance and no-load voltages computed.
DesignRecord finishedDesign(DesignRecord record, int core, double fluxDensity,
                            double currentDensity) {
    // The steps run in one go on the function's own copy of the record. The check below is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    const PassOutcome outcome =
        testing::runSteps(record, DesignAnswers{core, fluxDensity, currentDensity},
                          DesignStep::CoreDesign, DesignStep::NoLoadVoltages);
    EXPECT_EQ(outcome.status, PassStatus::Accepted);
    return record;
}

// The design is held as a function, not as a finished record, so that it is calculated inside the
// running test and a failed expectation in finishedDesign is reported against that test.
struct ReportCase {
    const char* name;
    DesignRecord (*design)();
    const char* expectedFile;
};

const ReportCase kReportCases[] = {
    {"WorkedDesign",
     [] {
         return finishedDesign(testing::requirements(230, {{12, 1}}), 15, 1.16, 3.5);
     },
     "worked_design.prn"},
    {"TwoSecondaries",
     [] {
         return finishedDesign(testing::requirements(230, {{12, 1}, {6, 0.5}}), 16, 1.0, 3.0);
     },
     "two_secondaries.prn"},
    {"FiveSecondaries",
     [] {
         return finishedDesign(
             testing::requirements(230, {{24, 0.5}, {12, 1}, {9, 0.3}, {6, 0.2}, {5, 1.5}}), 22,
             1.1, 3.0);
     },
     "five_secondaries.prn"},
};

class PrintedReportBytes : public ::testing::TestWithParam<ReportCase> {};

// The single Enter answers the notice. PageRun builds its dialogue with an empty printer path, so
// the path has to be set before printReport runs.
TEST_P(PrintedReportBytes, EqualTheExpectedFile) {
    DesignRecord record = GetParam().design();
    const fs::path folder = scratchFolder();
    testing::PageRun run(record, "\n");
    run.dialogue.printerPath = (folder / "printer.prn").string();
    printReport(run.dialogue);
    EXPECT_EQ(readBytes(folder / "printer.prn"), readBytes(kExpected / GetParam().expectedFile));
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Designs, PrintedReportBytes, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A clock that moves on by a minute each time it is read.
class AdvancingClock : public testing::CapturingFrontend {
  public:
    using CapturingFrontend::CapturingFrontend;
    // The count goes up after it is used, so the first read gives the starting time and the second
    // a minute more. From 10:00 the four reads of two reports give 10:00, 10:01, 10:02 and 10:03.
    // The minute is not carried into the hour, so a test must start early enough in the hour for
    // its number of reads.
    LocalTime now() override {
        LocalTime time = CapturingFrontend::now();
        time.minute += reads_++;
        return time;
    }

  private:
    int reads_ = 0;
};

// One front end serves both reports, so its clock runs on from the first to the second, and the
// two Enters in its script answer one notice for each report.
TEST(PrintedReport, PrintingTwiceAppendsTwoReportsEachWithItsTime) {
    DesignRecord record = finishedDesign(testing::requirements(230, {{12, 1}}), 15, 1.16, 3.5);
    const fs::path folder = scratchFolder();
    const fs::path printer = folder / "printer.prn";
    {
        // The file has contents before the first report, which shows that printing appends even to
        // a file it did not start. The inner block closes the stream, so these bytes are on disk
        // before the printer file is opened.
        std::ofstream earlier(printer, std::ios::binary);
        earlier << "paper already in the tray\r\n";
    }
    std::atomic<bool> breakFlag{false};
    AdvancingClock frontend("\n\n", LocalTime{1992, 3, 5, 10, 0, 0, 0}, breakFlag);
    Console console(frontend, breakFlag);
    Dialogue dialogue{console, record, storedCoreCatalogue(), printer.string()};
    printReport(dialogue);
    printReport(dialogue);

    std::string once = readBytes(kExpected / "worked_design.prn");
    const std::string heading = "Trafo EI     ";
    // The time stands directly after the heading and takes eight characters. Replacing exactly
    // eight keeps every later byte of the expected report in its place.
    const auto timeAt = once.find(heading) + heading.size();
    std::string first = once;
    std::string second = once;
    // Each report reads the date and the time afresh: two reads each.
    first.replace(timeAt, 8, "10:01:00");
    // The date takes the third read, at 10:02, and the time the fourth, at 10:03.
    second.replace(timeAt, 8, "10:03:00");
    EXPECT_EQ(readBytes(printer), "paper already in the tray\r\n" + first + second);
    fs::remove_all(folder);
}

// The script holds three keys that must not dismiss the notice and then Enter, which makes four
// key waits and so four screen copies. The console is put on the graphics page first, so the text
// mode seen in the notice must have been set by printReport.
TEST(PrintedReport, NoticeWaitsForEnterOnTheTextScreen) {
    DesignRecord record = finishedDesign(testing::requirements(230, {{12, 1}}), 15, 1.16, 3.5);
    const fs::path folder = scratchFolder();
    testing::PageRun run(record, "x<Esc>a\n");
    run.dialogue.printerPath = (folder / "printer.prn").string();
    run.console.setGraphicsPage();
    printReport(run.dialogue);

    // Every key before Enter is awaited on the same notice, and nothing is printed before it.
    ASSERT_EQ(run.frontend.shots.size(), 4u);
    const Screen& notice = *run.frontend.shots[3];
    EXPECT_EQ(notice.mode, ScreenMode::TextScreen);
    // Columns count from 1, so 27 blanks put the first letter at column 28, where the colour is
    // checked below. The prompt on row 23 begins with a blank of its own at column 26, and that
    // blank already carries the prompt's colours.
    EXPECT_EQ(rowText(notice, 10), std::string(27, ' ') + "Zapnete tiskarnu !");
    EXPECT_EQ(rowText(notice, 23), std::string(25, ' ') + " Dale klavesou <RETURN>");
    EXPECT_EQ(notice.textAt(10, 28).attribute, 0x0B);  // 11 on 0
    EXPECT_EQ(notice.textAt(23, 26).attribute, 0x4F);  // 15 on red
    EXPECT_EQ(run.console.foreground(), 14);
    EXPECT_EQ(readBytes(folder / "printer.prn"), readBytes(kExpected / "worked_design.prn"));
    fs::remove_all(folder);
}

// Whether the program holds a descriptor open on the path.
bool holdsOpen(const fs::path& path) {
    // Linux lists the open descriptors of the process here as symbolic links to their files. The
    // link's target is compared as text, so the path must be given just as the system spells it.
    // The error code form of read_symlink gives an empty path for an entry that cannot be read,
    // instead of throwing.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code failed;
        if (fs::read_symlink(entry.path(), failed) == path) return true;
    }
    return false;
}

// On Linux, /dev/full can be opened, but writing to it fails as if the disk were full, so the
// fault arises while the report is being sent.
TEST(PrintedReport, FailingByteIsReportedBelowTheNoticeAndTheEndClosesThePrinter) {
    DesignRecord record = finishedDesign(testing::requirements(230, {{12, 1}}), 15, 1.16, 3.5);
    testing::PageRun run(record, "\n");
    run.dialogue.printerPath = "/dev/full";
    // The number starts at 0, so the check for 27 below fails as well if nothing was thrown.
    RuntimeError error{0, 0};
    try {
        printReport(run.dialogue);
        ADD_FAILURE() << "the report passed as sent";
    } catch (const RuntimeError& failed) {
        error = failed;
    }
    EXPECT_EQ(error.number, 27);
    // The error alone leaves the printer open. It is reportRuntimeError that closes it, while the
    // dialogue still exists, so the closing checked below does not come from a destructor.
    EXPECT_TRUE(holdsOpen("/dev/full"));
    EXPECT_THROW(run.console.reportRuntimeError(error.number, error.location), ProgramEnded);
    EXPECT_FALSE(holdsOpen("/dev/full"));

    const Screen& screen = run.console.screen();
    // Reporting the error moves the screen up by one row: the notice goes from row 10 to 9 and the
    // prompt from 23 to 22, which leaves row 24 for the message.
    EXPECT_EQ(rowText(screen, 9), std::string(27, ' ') + "Zapnete tiskarnu !");
    EXPECT_EQ(rowText(screen, 22), std::string(25, ' ') + " Dale klavesou <RETURN>");
    EXPECT_EQ(rowText(screen, 24), "Error 27 at pgm-ctr: " + std::to_string(error.location));
}

// The report keeps the day's leading zero and the full year, "05-03-1992", where the results page
// shows the same day as " 5.03.92".
TEST(ReportDate, PutsTheDayFirst) {
    EXPECT_EQ(reportDate(LocalTime{.year = 1992, .month = 3, .day = 5}), "05-03-1992");
    EXPECT_EQ(reportDate(LocalTime{.year = 1999, .month = 12, .day = 31}), "31-12-1999");
}

}  // namespace
}  // namespace trafo
