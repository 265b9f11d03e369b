// `trafo printout` run as a program: saved streams to PDF, PNG and text, and what it reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;
using testing::outputOf;
using testing::readFile;
using testing::runProgram;

// Runs `trafo printout` on stored or inline printer streams and checks exit status, messages and
// the produced documents. Streams come from a file or, when the input is "-", from the string
// handed over as standard input. PDFs are read back with pdfinfo and pdftotext, while text is
// compared with an expected file and PNG only by its signature. The failures fall into two groups:
// status 2 for a command line that is refused, status 1 for a file or helper program that cannot
// be used.
const std::string kReports = std::string(TRAFO_SOURCE_DIR) + "/tests/dialogue/report_expected/";

TEST(PrintoutCommand, TwoReportsFollowEachOtherOnFanFoldPaper) {
    const std::string folder = testing::makeScratchFolder();
    const std::string pdf = folder + "/two.pdf";
    const auto run =
        runProgram(TRAFO_BINARY, {"printout", kReports + "worked_design_twice.prn", "-o", pdf});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The second report starts below the first and runs on over the perforation.
    EXPECT_NE(outputOf({"pdfinfo", pdf}).find("Pages:           2\n"), std::string::npos);
    const std::string text = outputOf({"pdftotext", pdf, "-"});
    // Finding a phrase of the report shows that the PDF holds real text and not just a picture of
    // it.
    EXPECT_NE(text.find("Rezerva v okenku"), std::string::npos);
    fs::remove_all(folder);
}

TEST(PrintoutCommand, StandardInputToTextAndFormatByName) {
    const std::string stream = readFile(kReports + "worked_design.prn");
    const auto text = runProgram(TRAFO_BINARY, {"printout", "-"}, stream);
    EXPECT_EQ(text.exitStatus, 0);
    EXPECT_EQ(text.out,
              readFile(std::string(TRAFO_SOURCE_DIR) + "/tests/render/expected/worked_design.txt"));

    const std::string folder = testing::makeScratchFolder();
    const auto png = runProgram(
        TRAFO_BINARY, {"printout", "-", "-o", folder + "/r.png", "--paper", "a4", "--dpi", "100"},
        stream);
    EXPECT_EQ(png.exitStatus, 0) << png.err;
    // Pages go to numbered files, so r.png becomes r-1.png. A PNG file starts with one non-text
    // byte followed by these three letters.
    EXPECT_EQ(readFile(folder + "/r-1.png").substr(1, 3), "PNG");
    // Without -o there is no file extension to choose the format by, so --format names it and the
    // document goes to standard output.
    const auto pdf = runProgram(TRAFO_BINARY, {"printout", "-", "--format", "pdf"}, stream);
    EXPECT_EQ(pdf.out.substr(0, 5), "%PDF-");
    fs::remove_all(folder);
}

TEST(PrintoutCommand, ReportsSkippedAndTruncatedEscapes) {
    // The literal is split because a hex escape takes in all hex digits that follow, and D is one.
    // Counted from 0, the bytes are A, ESC, ~, B, ESC, D, 05: the unknown ESC ~ is dropped,
    // leaving "AB", and the unfinished sequence begins at byte 4.
    const auto run = runProgram(TRAFO_BINARY, {"printout", "-", "--lang", "en"},
                                "A\x1b~B\x1b"
                                "D\x05");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "AB\n");
    EXPECT_NE(run.err.find("1 unknown escape sequence(s) skipped"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ends inside an escape sequence begun at byte 4"), std::string::npos);
}

TEST(PrintoutCommand, RefusesWhatItCannotDo) {
    EXPECT_EQ(runProgram(TRAFO_BINARY, {"printout", "-", "-o", "out.doc"}, "A").exitStatus, 2);
    EXPECT_EQ(runProgram(TRAFO_BINARY, {"printout", "-", "--paper", "b5"}, "A").exitStatus, 2);
    EXPECT_EQ(runProgram(TRAFO_BINARY, {"printout"}).exitStatus, 2);
    EXPECT_EQ(runProgram(TRAFO_BINARY, {"printout", "/nonexistent/x.prn"}).exitStatus, 1);
    const auto unwritable =
        runProgram(TRAFO_BINARY, {"printout", "-", "-o", "/nonexistent/x.pdf"}, "A");
    EXPECT_EQ(unwritable.exitStatus, 1);
    EXPECT_NE(unwritable.err.find("/nonexistent/x.pdf"), std::string::npos);
}

// The PDF and the text are made by trafo-pages, looked for as a module is; without it the
// printout says what is missing and writes nothing.
TEST(PrintoutCommand, WithoutItsPagesProgramSaysSo) {
    const std::string pdf = testing::makeScratchFolder() + "/out.pdf";
    // The assignment in front of exec sets the variable for the program alone, so the test's own
    // environment stays as it was.
    const auto run = runProgram("/bin/sh",
                                {"-c",
                                 "TRAFO_PAGES_PROGRAM=/nonexistent/trafo-pages exec \"$0\" "
                                 "printout - -o \"$1\" --lang en",
                                 TRAFO_BINARY, pdf},
                                "A");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("trafo-pages not found, needed for converting print streams: "
                           "/nonexistent/trafo-pages"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
}  // namespace trafo
