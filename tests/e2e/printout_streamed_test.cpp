// `trafo printout` writes each page as the printer leaves it: streams of many pages fit into
// an address space far smaller than all their pages and the whole document would take.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "sanitized_build.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

constexpr bool kSanitized = testing::kSanitizedBuild;

// The program with cairo, pango and the fonts loaded takes some 100 MB of address space.
const std::string kLimit = "ulimit -v 150000; ";

TEST(PrintoutStreamed, ThirtyTwoMegabytesOfTextWithinASmallAddressSpace) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory needs the address space";
    const std::string folder = testing::makeScratchFolder();
    // 400,000 full lines on 6,061 pages: held whole, with their page model and their text,
    // well over 200 MB.
    const auto run = testing::runProgram(
        "/bin/sh", {"-c", kLimit + "yes " + std::string(80, 'A') + " | head -n 400000 | " +
                              TRAFO_BINARY + " printout - -o " + folder + "/lines.txt"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(fs::file_size(folder + "/lines.txt"), 400'000u * 81 + 6'060);
    fs::remove_all(folder);
}

TEST(PrintoutStreamed, AHundredThousandPdfPagesWithinASmallAddressSpace) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory needs the address space";
    const std::string folder = testing::makeScratchFolder();
    std::string stream;
    for (int page = 0; page < 100'000; ++page) stream += "A\f";
    const auto run = testing::runProgram(
        "/bin/sh",
        {"-c", kLimit + "exec " + TRAFO_BINARY + " printout - -o " + folder + "/pages.pdf"},
        stream);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(
        testing::outputOf({"pdfinfo", folder + "/pages.pdf"}).find("Pages:           100000\n"),
        std::string::npos);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace trafo
