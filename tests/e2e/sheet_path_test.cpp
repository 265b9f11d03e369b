// `--sheet` of `trafo design` and `trafo explore` takes a PDF name alone: any other ending is
// refused before anything is written, as --plot refuses an ending it does not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_language.h"
#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

// Runs the design and explore commands with different --sheet names and checks the exit status,
// the message and the file on disk. Both commands are complete without --sheet; withSheet appends
// it, so the file name is the one thing that varies between runs. Each test works in its own
// scratch folder and removes it at the end.
const std::vector<std::string> kDesign = {
    "design", "--primary",      "230",  "--secondary",       "12,1", "--core",
    "15",     "--flux-density", "1.16", "--current-density", "3.5"};
const std::vector<std::string> kExplore = {
    "explore", "--primary", "230", "--secondary", "12,1", "--cores", "15", "--top", "1"};

// The arguments come by value, so the shared command lists stay unchanged from one run to the
// next.
testing::ProgramRun withSheet(std::vector<std::string> arguments, const std::string& sheet) {
    arguments.insert(arguments.end(), {"--sheet", sheet});
    return testing::runProgram(TRAFO_BINARY, arguments);
}

TEST(SheetPath, AnyEndingButPdfIsRefusedAndNothingIsWritten) {
    const testing::ProgramLanguage english("en");
    const std::string folder = testing::makeScratchFolder();
    for (const auto& command : {kDesign, kExplore}) {
        // "sheet.pdf.txt" has the ending in the middle and "pdf" lacks the dot, so a mere search
        // for the letters would let them through.
        for (const char* name : {"sheet.svg", "sheet.png", "sheet", "sheet.pdf.txt", "pdf"}) {
            const std::string path = folder + "/" + name;
            const auto run = withSheet(command, path);
            EXPECT_EQ(run.exitStatus, 2) << command[0] << " " << name;
            EXPECT_NE(run.err.find("--sheet: \"" + path + "\" must end in .pdf"), std::string::npos)
                << run.err;
            EXPECT_FALSE(fs::exists(path)) << path;
        }
    }
    fs::remove_all(folder);
}

TEST(SheetPath, PdfInAnyCaseIsWritten) {
    const std::string folder = testing::makeScratchFolder();
    for (const auto& command : {kDesign, kExplore}) {
        // The command's name makes the file name, design.PDF and explore.PDF, so the second run
        // cannot pass on the first one's file.
        const std::string path = folder + "/" + command[0] + ".PDF";
        const auto run = withSheet(command, path);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(testing::readFile(path).substr(0, 5), "%PDF-");
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace trafo
