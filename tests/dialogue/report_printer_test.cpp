// The printed report through a whole-report printer: it gets exactly the port's byte stream,
// and its fault is shown below the notice and becomes the run-time error.
#include "dialogue/report_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../design/design_fixture.h"
#include "dialogue/screens.h"
#include "page_capture.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

// This must stay the design behind worked_design.prn, because the stream handed to the printer is
// compared with that file.
DesignRecord finishedWorkedDesign() {
    DesignRecord record = testing::workedDesign();
    EXPECT_EQ(testing::finish(record).status, PassStatus::Accepted);
    return record;
}

// Stands in for a printer that takes the whole report in one call. With no fault set it accepts
// the report; with one set it throws a copy of it after recording what it was given.
class RecordingPrinter : public ReportPrinter {
  public:
    void printReport(std::string_view stream, const DesignRecord& record) override {
        // The view is copied into a string, so the test can read the bytes after the call without
        // relying on the caller's buffer.
        streams.emplace_back(stream);
        core = record.core.name;
        if (fault) throw *fault;
    }
    std::vector<std::string> streams;
    std::string core;
    std::optional<PrinterFault> fault;
};

std::string rowText(const Screen& screen, int row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) {
        text += static_cast<char>(screen.textAt(row, column).character);
    }
    // For a row of blanks the search returns npos, and adding 1 wraps it to 0, so the result is an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ReportPrinterChoice, GetsThePortsStreamAndThePortIsLeftAlone) {
    DesignRecord record = finishedWorkedDesign();
    testing::PageRun run(record, "\n");
    const fs::path port = fs::temp_directory_path() / "trafo-report-printer-port.prn";
    // A port file left by an earlier run would make the last check fail although this run had
    // written nothing.
    fs::remove(port);
    run.dialogue.printerPath = port.string();
    RecordingPrinter printer;
    run.dialogue.reportPrinter = &printer;
    printReport(run.dialogue);
    // One entry means that the report arrived in a single call and not in pieces.
    ASSERT_EQ(printer.streams.size(), 1u);
    std::ifstream expected(
        fs::path(TRAFO_SOURCE_DIR) / "tests/dialogue/report_expected/worked_design.prn",
        std::ios::binary);
    EXPECT_EQ(printer.streams[0], std::string(std::istreambuf_iterator<char>(expected), {}));
    // The name comes with its padding: eight characters and four blanks.
    EXPECT_EQ(printer.core, "EI 20x25    ");
    EXPECT_FALSE(fs::exists(port));
}

TEST(ReportPrinterChoice, FaultIsShownBelowTheNoticeThenTheRunTimeError) {
    DesignRecord record = finishedWorkedDesign();
    testing::PageRun run(record, "\n");
    RecordingPrinter printer;
    // The number and the text go separate ways: the number becomes that of the run-time error,
    // while the text is for the screen.
    printer.fault = PrinterFault{27, "Cannot write report.pdf: No space left on device"};
    run.dialogue.reportPrinter = &printer;
    RuntimeError error{0, 0};
    try {
        printReport(run.dialogue);
        ADD_FAILURE() << "the report passed as printed";
    } catch (const RuntimeError& failed) {
        error = failed;
    }
    EXPECT_EQ(error.number, 27);
    EXPECT_THROW(run.console.reportRuntimeError(error.number, error.location), ProgramEnded);
    const Screen& screen = run.console.screen();
    // The fault's text ends up on row 23, directly above the run-time error on the bottom row, so
    // the second message must not overwrite the first.
    EXPECT_EQ(rowText(screen, 23), "Cannot write report.pdf: No space left on device");
    EXPECT_EQ(rowText(screen, 24), "Error 27 at pgm-ctr: " + std::to_string(error.location));
}

}  // namespace
}  // namespace trafo
