// PNG documents are a file a page, numbered beside the name given (r.png: r-1.png, r-2.png,
// ...), however many pages: `trafo printout -o` and the dialogue's PNG printer alike; on
// standard output the pages' images follow one another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::runProgram;

// Feeds the program documents of one or many pages and checks that PNG output is split into
// numbered files, or into consecutive images on standard output. pages makes the text input, while
// isPng and occurrences judge the bytes that come back. The dialogue test gets its pages another
// way, by stretching a recorded key script. The file tests also check that nothing is written
// under the bare name or under a number past the last page.
const std::string kCases = std::string(TRAFO_SOURCE_DIR) + "/tests/dialogue/cases/";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A PNG opens with this signature and closes with an IEND chunk, so exactly one IEND means that
// the file holds one finished image.
bool isPng(const std::string& bytes) {
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 && occurrences(bytes, "IEND") == 1;
}

// The last page ends with a form feed too, so 20 pages carry 20 feeds, and the feed at the end
// must not start a page 21.
std::string pages(int count) {
    std::string stream;
    for (int page = 1; page <= count; ++page) stream += "page " + std::to_string(page) + "\f";
    return stream;
}

// Past cairo's 32,767 pixels as one image: 20 fan-fold pages at 150 dpi are 33,000 high.
TEST(PngPages, PrintoutWritesAFileAPageNumberedBesideTheName) {
    const std::string folder = testing::makeScratchFolder();
    // A lower-case ending, an upper-case one and none at all; the last says nothing about the
    // format, so --format is given.
    for (const char* name : {"r.png", "R.PNG", "pages"}) {
        const std::string path = folder + "/" + name;
        const auto run =
            runProgram(TRAFO_BINARY, {"printout", "-", "-o", path, "--format", "png"}, pages(20));
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_FALSE(fs::exists(path)) << path;
        // r.png splits into r and .png, giving r-1.png, while pages has no ending to cut off and
        // gives pages-1.
        const std::string stem =
            name == std::string("pages") ? path : path.substr(0, path.size() - 4);
        const std::string ending = name == std::string("pages") ? "" : path.substr(path.size() - 4);
        for (int page = 1; page <= 20; ++page) {
            EXPECT_TRUE(isPng(readFile(stem + "-" + std::to_string(page) + ending)))
                << name << " page " << page;
        }
        EXPECT_FALSE(fs::exists(stem + "-21" + ending));
    }
    fs::remove_all(folder);
}

TEST(PngPages, OnePageIsTheFirstNumberedFile) {
    const std::string folder = testing::makeScratchFolder();
    // The input has no form feed, yet it counts as a page, and the format follows from the name's
    // ending alone.
    const auto run = runProgram(TRAFO_BINARY, {"printout", "-", "-o", folder + "/one.png"}, "A");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(isPng(readFile(folder + "/one-1.png")));
    EXPECT_FALSE(fs::exists(folder + "/one.png"));
    EXPECT_FALSE(fs::exists(folder + "/one-2.png"));
    fs::remove_all(folder);
}

TEST(PngPages, StandardOutputHasThePagesImagesOneAfterAnother) {
    const auto run = runProgram(TRAFO_BINARY, {"printout", "-", "--format", "png"}, pages(20));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.rfind("\x89PNG", 0), 0u);
    EXPECT_EQ(occurrences(run.out, "\x89PNG\r\n\x1a\n"), 20u);
    EXPECT_EQ(occurrences(run.out, "IEND"), 20u);
}

// Every report of the session a page: the twentieth is written as the first was.
TEST(PngPages, DialoguePrinterNumbersThePagesOfTheSession) {
    const std::string folder = testing::makeScratchFolder();
    std::string keys = readFile(kCases + "report-worked-design/keys");
    // Finds the last "2\n5" in the script; its "2\n" asks for a report. Those three characters
    // give way to twenty "2\n" and the same 5, so the session goes on as recorded after twenty
    // reports.
    const std::size_t last = keys.rfind("2\n5");
    ASSERT_NE(last, std::string::npos);
    std::string reports;
    for (int report = 0; report < 20; ++report) reports += "2\n";
    keys.replace(last, 3, reports + "5");
    std::ofstream(folder + "/keys", std::ios::binary) << keys;
    const auto run = runProgram(TRAFO_BINARY, {"--lang", "cs", "--keys", folder + "/keys",
                                               "--printer", folder + "/report.png"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    for (int page = 1; page <= 20; ++page) {
        EXPECT_TRUE(isPng(readFile(folder + "/report-" + std::to_string(page) + ".png"))) << page;
    }
    EXPECT_FALSE(fs::exists(folder + "/report-21.png"));
    EXPECT_FALSE(fs::exists(folder + "/report.png"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace trafo
