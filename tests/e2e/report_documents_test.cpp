// Printing from the menu to a PDF, PNG or text printer: every report of the session a page of
// one file, written whole, and a fault that leaves the earlier file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::runProgram;

const std::string kCases = std::string(TRAFO_SOURCE_DIR) + "/tests/dialogue/cases/";
const std::string kOnce = kCases + "report-worked-design/keys";
const std::string kTwice = kCases + "report-twice/keys";

// Runs the program through the shell, for the limits and the environment a case sets.
testing::ProgramRun session(const std::string& shellPrefix, const std::string& keys,
                            const std::string& printer, const std::string& folder,
                            bool screens = true) {
    const std::string command = "mkdir -p " + folder + "/screens; " + shellPrefix + " exec " +
                                TRAFO_BINARY + " --lang cs --keys " + keys +
                                (screens ? " --screens " + folder + "/screens" : "") +
                                " --printer " + printer;
    return runProgram("/bin/sh", {"-c", command});
}

std::string pdfInfo(const std::string& path) {
    return runProgram("/bin/sh", {"-c", "pdfinfo " + path}).out;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(ReportDocuments, TwoReportsOfASessionAreTwoPagesOfOnePdf) {
    const std::string folder = testing::makeScratchFolder();
    const std::string pdf = folder + "/report.pdf";
    const auto run = session("", kTwice, pdf, folder);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::string info = pdfInfo(pdf);
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           trafo EI 20x25 230 V\n"), std::string::npos);
    const std::string text = runProgram("/bin/sh", {"-c", "pdftotext " + pdf + " -"}).out;
    EXPECT_EQ(occurrences(text, "Trafo EI"), 2u);
    EXPECT_EQ(occurrences(text, "\f"), 2u);  // a form feed after each page
    // Nothing but the document is left in the folder.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 2u);  // report.pdf and screens
    fs::remove_all(folder);
}

TEST(ReportDocuments, TextAndPngPrinters) {
    const std::string folder = testing::makeScratchFolder();
    EXPECT_EQ(session("", kOnce, folder + "/report.txt", folder).exitStatus, 0);
    EXPECT_EQ(readFile(folder + "/report.txt"),
              readFile(std::string(TRAFO_SOURCE_DIR) + "/tests/render/expected/worked_design.txt"));
    EXPECT_EQ(session("", kOnce, folder + "/report.png", folder).exitStatus, 0);
    EXPECT_EQ(readFile(folder + "/report-1.png").substr(1, 3), "PNG");
    fs::remove_all(folder);
}

// The file-size limit stops the second report's write: no room, error 27 as at the port.
TEST(ReportDocuments, FaultWhileWritingLeavesTheEarlierFileAndIsThePortsError) {
    const std::string folder = testing::makeScratchFolder();
    const std::string once = folder + "/once.pdf";
    const std::string twice = folder + "/twice.pdf";
    ASSERT_EQ(session("", kOnce, once, folder).exitStatus, 0);
    ASSERT_EQ(session("", kTwice, twice, folder).exitStatus, 0);
    // A file size limit that the one-page document keeps to and the two-page one does not.
    const std::size_t blocks = (fs::file_size(twice) - 1) / 512;  // sh counts 512-byte blocks
    ASSERT_GE(blocks * 512, fs::file_size(once));
    const std::string limited = folder + "/limited.pdf";
    const auto run =
        session("ulimit -f " + std::to_string(blocks) + ";", kTwice, limited, folder, false);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Error 27 at pgm-ctr: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("trafo: Cannot write " + limited + ": File too large"),
              std::string::npos)
        << run.err;
    // The first report's page, whole, and no temporary file beside it.
    EXPECT_NE(pdfInfo(limited).find("Pages:           1\n"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
    fs::remove_all(folder);
}

TEST(ReportDocuments, UnwritableFolderIsError57WithTheReasonOnTheScreen) {
    const std::string folder = testing::makeScratchFolder();
    const auto run = session("", kOnce, folder + "/missing/report.pdf", folder);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Error 57 at pgm-ctr: "), std::string::npos);
    const std::string log = readFile(folder + "/screens/session.log");
    EXPECT_NE(log.find("end error 57"), std::string::npos);
    // The last screen says why, on the line above the error's.
    std::string last;
    for (const auto& entry : fs::directory_iterator(folder + "/screens")) {
        if (entry.path().extension() == ".txt") last = std::max(last, entry.path().string());
    }
    const std::string screen = readFile(last);
    // The message takes the first 79 columns of its row: a long temporary folder cuts the reason
    // off there.
    const std::string message = "Cannot write " + folder + "/missing/report.pdf: ";
    const auto reason = screen.find(message.substr(0, 79));
    EXPECT_NE(reason, std::string::npos) << screen;
    EXPECT_LT(reason, screen.find("Error 57 at pgm-ctr: "));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace trafo
