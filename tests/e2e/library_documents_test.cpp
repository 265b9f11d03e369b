// `trafo library show NAME --sheet FILE.pdf --report FILE.pdf`: the sheet `trafo design --sheet`
// writes and the report the dialogue prints, for the saved design; the report dated with the
// day the design was saved; none for a design the dialogue refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::outputOf;
using testing::ProgramRun;

ProgramRun trafo(std::vector<std::string> arguments) {
    return testing::runProgram(TRAFO_BINARY, arguments);
}

const std::vector<std::string> kWorked = {
    "--primary",      "230",  "--secondary",       "12,1", "--core", "15",
    "--flux-density", "1.16", "--current-density", "3.5"};

std::vector<std::string> with(std::vector<std::string> front,
                              const std::vector<std::string>& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

std::string withoutDateAndTime(const std::string& text) {
    return std::regex_replace(std::regex_replace(text, std::regex(R"(\d\d-\d\d-\d\d\d\d)"), "DATE"),
                              std::regex(R"(\d\d:\d\d:\d\d)"), "TIME");
}

TEST(LibraryDocuments, TheSheetAndTheReportAreTheDesignsAndTheDialoguesOwn) {
    testing::ScratchFolder folder("library-documents");
    const std::string library = (folder / "l.sqlite").string();
    ASSERT_EQ(trafo(with({"library", "save", "--library", library, "--name", "worked"}, kWorked))
                  .exitStatus,
              0);
    const std::string sheet = (folder / "sheet.pdf").string();
    const std::string report = (folder / "report.pdf").string();
    const ProgramRun show = trafo(
        {"library", "show", "worked", "--library", library, "--sheet", sheet, "--report", report});
    ASSERT_EQ(show.exitStatus, 0) << show.err;
    EXPECT_EQ(show.out, trafo(with({"design"}, kWorked)).out);
    // The sheet of trafo design --sheet.
    const std::string designSheet = (folder / "design.pdf").string();
    ASSERT_EQ(trafo(with(with({"design"}, kWorked), {"--sheet", designSheet})).exitStatus, 0);
    const std::string sheetText = outputOf({"pdftotext", sheet, "-"});
    EXPECT_NE(sheetText.find("EI 20x25 230 V"), std::string::npos) << sheetText;
    EXPECT_EQ(sheetText, outputOf({"pdftotext", designSheet, "-"}));
    // The report the dialogue prints for the same design, but for its date and time: the day
    // the design was saved.
    const std::string keys = (folder / "keys").string();
    std::ofstream(keys) << "\nn230\na1\n12\n1\n15\n1.16\n3.5\n\naa\n\n2\n5";
    const std::string printed = (folder / "printed.pdf").string();
    const ProgramRun dialogue = trafo({"--keys", keys, "--printer", printed, "--lang", "cs"});
    ASSERT_EQ(dialogue.exitStatus, 0) << dialogue.err;
    const std::string reportText = outputOf({"pdftotext", report, "-"});
    const std::string printedText = outputOf({"pdftotext", printed, "-"});
    EXPECT_NE(printedText.find("05-03-1992"), std::string::npos) << printedText;
    EXPECT_NE(reportText.find("230.0"), std::string::npos) << reportText;
    EXPECT_EQ(withoutDateAndTime(reportText), withoutDateAndTime(printedText));
    const nlohmann::json listed =
        nlohmann::json::parse(trafo({"library", "list", "--library", library, "--json"}).out);
    const std::string created = listed[0]["created"];
    const std::string day =
        created.substr(8, 2) + "-" + created.substr(5, 2) + "-" + created.substr(0, 4);
    EXPECT_NE(reportText.find(day), std::string::npos) << reportText;
}

TEST(LibraryDocuments, NoDocumentForARefusedDesignOrAPathNotPdf) {
    testing::ScratchFolder folder("library-documents");
    const std::string library = (folder / "l.sqlite").string();
    std::vector<std::string> refused = kWorked;
    refused[7] = "1.3";  // over the flux-density limit
    ASSERT_EQ(trafo(with({"library", "save", "--library", library, "--name", "refused"}, refused))
                  .exitStatus,
              0);
    struct Case {
        std::vector<std::string> options;
        int status;
        const char* says;
    };
    for (const Case& c : std::vector<Case>{
             {{"--sheet", (folder / "s.pdf").string()}, 1, "--sheet"},
             {{"--report", (folder / "r.pdf").string()}, 1, "--report"},
             {{"--report", (folder / "r.txt").string()}, 2, "--report"},
             {{"--sheet", (folder / "s.png").string()}, 2, "--sheet"},
         }) {
        const ProgramRun run =
            trafo(with({"library", "show", "refused", "--library", library}, c.options));
        EXPECT_EQ(run.exitStatus, c.status) << c.options[1] << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(c.options[1])) << c.options[1];
    }
}

}  // namespace
}  // namespace trafo
