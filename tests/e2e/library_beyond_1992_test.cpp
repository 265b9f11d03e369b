// Designs asked for with more than the dialogue asks (DC outputs, windings of two halves, the
// primary's taps, the strict layer count, the physical estimate) are kept by the library with
// those options: shown as `trafo design` printed them, recomputed the same, their winding sheet
// the one `trafo design --sheet` draws, and the explorer's saved rows the designs `trafo
// design` gives for their numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::outputOf;
using testing::ProgramRun;

ProgramRun trafo(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--lang", "en"});
    return testing::runProgram(TRAFO_BINARY, arguments);
}

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

struct Case {
    const char* name;
    std::vector<std::string> asked;
    const char* core = "15";
};

std::vector<std::string> designOf(const Case& c) {
    return with(with({"design"}, c.asked),
                {"--core", c.core, "--flux-density", "1.16", "--current-density", "3.5"});
}

const std::vector<Case> kCases = {
    {"dc-only", {"--primary", "230", "--dc", "12,1"}},
    // On core 16: core 15's window is too small for it.
    {"dc-beside-ac",
     {"--primary", "230", "--secondary", "6.3,1", "--dc", "5,0.5,centre-tap", "--ripple", "5",
      "--diode-drop", "0.9", "--dc-tolerance", "8"},
     "16"},
    {"halves", {"--primary", "2x115", "--secondary", "2x12,1", "--secondary", "6,0.5"}},
    {"taps", {"--primary", "230", "--primary-taps", "220,240", "--secondary", "12,1"}},
    {"strict", {"--primary", "230", "--secondary", "12,1", "--strict-layers"}},
    {"physical",
     {"--primary", "230", "--secondary", "12,1", "--estimate", "physical", "--ambient", "25",
      "--building-factor", "1.3"}},
};

TEST(LibraryBeyond1992, DesignsAreKeptWithWhatTheyWereAskedWith) {
    testing::ScratchFolder folder("library-beyond");
    const std::string library = (folder / "l.sqlite").string();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> design = designOf(c);
        const ProgramRun plain = trafo(design);
        ASSERT_EQ(plain.exitStatus, 0) << plain.err;
        const ProgramRun saving = trafo(with(design, {"--save", c.name, "--library", library}));
        ASSERT_EQ(saving.exitStatus, 0) << saving.err;
        EXPECT_EQ(saving.out, plain.out);
        const ProgramRun shown = trafo({"library", "show", c.name, "--library", library});
        EXPECT_EQ(shown.exitStatus, 0) << shown.err;
        EXPECT_EQ(shown.out, plain.out);
        EXPECT_EQ(shown.err, "");  // recomputed the same
        const ProgramRun recomputed =
            trafo({"library", "show", c.name, "--recomputed", "--library", library});
        EXPECT_EQ(recomputed.out, plain.out);
    }
}

// The text of a PDF after its first line, which dates a report.
std::string textAfterTheDate(const std::string& pdf) {
    const std::string text = outputOf({"pdftotext", "-layout", pdf, "-"});
    return text.substr(std::min(text.size(), text.find('\n') + 1));
}

TEST(LibraryBeyond1992, TheSheetAndTheReportAreTheOnesTrafoDesignDraws) {
    testing::ScratchFolder folder("library-beyond");
    const std::string library = (folder / "l.sqlite").string();
    for (const Case& c : {kCases[1], kCases[3], kCases[5]}) {
        SCOPED_TRACE(c.name);
        const auto file = [&folder, &c](const char* what) {
            return (folder / (std::string(c.name) + "-" + what + ".pdf")).string();
        };
        ASSERT_EQ(trafo(with(designOf(c), {"--sheet", file("sheet"), "--report", file("report"),
                                           "--save", c.name, "--library", library}))
                      .exitStatus,
                  0);
        const ProgramRun shown = trafo({"library", "show", c.name, "--sheet", file("kept-sheet"),
                                        "--report", file("kept-report"), "--library", library});
        ASSERT_EQ(shown.exitStatus, 0) << shown.err;
        const std::string sheet = outputOf({"pdftotext", "-layout", file("kept-sheet"), "-"});
        EXPECT_EQ(sheet, outputOf({"pdftotext", "-layout", file("sheet"), "-"}));
        EXPECT_FALSE(sheet.empty());
        const std::string report = textAfterTheDate(file("kept-report"));
        EXPECT_EQ(report, textAfterTheDate(file("report")));
        EXPECT_FALSE(report.empty());
    }
}

TEST(LibraryBeyond1992, TheExplorersRowsAreSavedAsTrafoDesignGivesThem) {
    testing::ScratchFolder folder("library-beyond");
    const std::string library = (folder / "l.sqlite").string();
    const std::vector<std::vector<std::string>> askings = {
        {"--primary", "230", "--secondary", "6.3,1", "--dc", "12,0.5"},
        {"--primary", "2x115", "--secondary", "2x12,1", "--strict-layers"},
        {"--primary", "230", "--secondary", "12,1", "--estimate", "physical"},
    };
    int n = 0;
    for (const std::vector<std::string>& asked : askings) {
        const std::string prefix = "explored" + std::to_string(++n);
        const ProgramRun explored = trafo(with(
            with({"explore"}, asked), {"--cores", "12-20", "--json", "--top", "2", "--save-top",
                                       "2", "--save", prefix, "--library", library}));
        ASSERT_EQ(explored.exitStatus, 0) << explored.err;
        const nlohmann::json rows = nlohmann::json::parse(explored.out)["designs"];
        ASSERT_EQ(rows.size(), 2u);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const nlohmann::json& row = rows[k];
            std::vector<std::string> design =
                with(with({"design"}, asked), {"--core", row["coreNumber"].dump(), "--flux-density",
                                               row["fluxDensity"].dump(), "--current-density",
                                               row["currentDensity"].dump()});
            if (!row["explore"]["interlayers"].get<bool>()) design.push_back("--no-interlayers");
            const ProgramRun expected = trafo(design);
            const std::string name = prefix + "-" + std::to_string(k + 1);
            const ProgramRun shown = trafo({"library", "show", name, "--library", library});
            EXPECT_EQ(shown.exitStatus, 0) << shown.err;
            EXPECT_EQ(shown.out, expected.out) << name;
            EXPECT_EQ(shown.err, "") << name;
        }
    }
}

}  // namespace
}  // namespace trafo
