// `trafo design --report FILE.pdf`: the report the dialogue prints for the design; under the
// results, the windings' leads (start marks, taps and halves by turn) and each rectifier with its
// simulated figures, only when the design has such windings or outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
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

// Has the design command write its PDF report, turns the PDF back into text with pdftotext and
// checks the text against the JSON of the same run or against the report of the same design saved
// in a library. Argument lists are assembled from shared pieces, and each test writes into a
// scratch folder of its own. Dates, times and line breaks are normalised where they would disturb
// a comparison or a search. The last test covers the runs that must end with an error naming the
// option.
ProgramRun trafo(const std::vector<std::string>& arguments) {
    return testing::runProgram(TRAFO_BINARY, arguments);
}

std::vector<std::string> with(std::vector<std::string> front,
                              const std::vector<std::string>& back) {
    // front is a copy, so the callers' lists stay as they were and calls can be nested; back goes
    // behind it, which keeps the subcommand first.
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

const std::vector<std::string> kChoices{
    "--core", "25", "--flux-density", "1.1", "--current-density", "3"};

std::string withoutDateAndTime(const std::string& text) {
    // The two reports are made at different moments, so "05-03-1992 10:00:07" must become "DATE
    // TIME" before they can be compared.
    return std::regex_replace(std::regex_replace(text, std::regex(R"(\d\d-\d\d-\d\d\d\d)"), "DATE"),
                              std::regex(R"(\d\d:\d\d:\d\d)"), "TIME");
}

// The report's text with its printer lines joined, so that a lead broken over two lines is
// found whole.
std::string joined(const std::string& text) {
    // \s also matches the form feed that pdftotext puts between pages, so a page break is joined
    // too.
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

std::string turnText(const nlohmann::json& turn) {
    // Rounds to a whole number without decimals, halves away from zero: 118.0 gives "118".
    return std::to_string(std::lround(turn.get<double>()));
}

TEST(DesignReport, APlainDesignsReportIsTheOneTheLibraryPrintsForIt) {
    testing::ScratchFolder folder("design-report");
    const std::vector<std::string> worked{
        "--primary",      "230",  "--secondary",       "12,1", "--core", "15",
        "--flux-density", "1.16", "--current-density", "3.5"};
    const std::string library = (folder / "l.sqlite").string();
    ASSERT_EQ(
        trafo(with({"library", "save", "--library", library, "--name", "w"}, worked)).exitStatus,
        0);
    const std::string saved = (folder / "saved.pdf").string();
    ASSERT_EQ(trafo({"library", "show", "w", "--library", library, "--report", saved}).exitStatus,
              0);
    const std::string report = (folder / "design.pdf").string();
    const ProgramRun run = trafo(with(with({"design"}, worked), {"--report", report}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Asking for a report must leave the printed record as it is without one.
    EXPECT_EQ(run.out, trafo(with({"design"}, worked)).out);
    const std::string text = outputOf({"pdftotext", report, "-"});
    // Shows that text was really extracted; two empty texts would pass the comparison below.
    EXPECT_NE(text.find("230.0"), std::string::npos) << text;
    EXPECT_EQ(withoutDateAndTime(text), withoutDateAndTime(outputOf({"pdftotext", saved, "-"})));
    // The other test finds each lead by this word, so its absence shows that a plain design gets
    // no leads section.
    EXPECT_EQ(text.find("zavitu"), std::string::npos) << text;
}

TEST(DesignReport, TheLeadsAndTheRectifiersStandUnderTheResults) {
    testing::ScratchFolder folder("design-report-leads");
    struct Case {
        std::vector<std::string> requirement;
        std::vector<std::string> found;  // besides each winding's start and finish
    };
    const std::vector<Case> cases{
        {{"--primary", "230", "--dc", "12,1"},
         {"usmernovac bridge", "kondenzator", "diody", "ocekavane DC"}},
        {{"--primary", "230", "--dc", "15,0.5,dual"}, {"stredni odbocka na zavitu", "dual"}},
        {{"--primary", "2x115", "--secondary", "2x12,1"},
         {"dve poloviny", "stredni odbocka na zavitu"}},
        {{"--primary", "230", "--primary-taps", "220,240", "--secondary", "12,1"},
         {"odbocka pro sit 220 V na zavitu", "pro sit 240 V"}},
    };
    for (const Case& c : cases) {
        // The fourth word is the value that tells the cases apart, such as "2x12,1", so a
        // requirement needs at least four words.
        SCOPED_TRACE(c.requirement[3]);
        // Each case writes over the report of the one before, so the exit status is asserted
        // before the file is read.
        const std::string report = (folder / "r.pdf").string();
        const std::vector<std::string> design = with(with({"design"}, c.requirement), kChoices);
        const ProgramRun run = trafo(with(design, {"--report", report}));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string text = joined(outputOf({"pdftotext", report, "-"}));
        EXPECT_NE(text.find("Vyvody vinuti"), std::string::npos) << text;
        for (const std::string& piece : c.found)
            EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
        // Every lead at the turn the answer gives it.
        const nlohmann::json answer = nlohmann::json::parse(run.out);
        for (const nlohmann::json& winding : answer["windingLeads"]) {
            for (const nlohmann::json& lead : winding["leads"]) {
                const std::string turn = "zavitu " + turnText(lead["turn"]);
                EXPECT_NE(text.find(turn), std::string::npos) << turn << "\n" << text;
            }
        }
        // answer is const, so a key that may be absent has to be asked for before operator[] reads
        // it.
        if (!answer.contains("dc")) continue;
        const nlohmann::json& nominal = answer["dc"]["outputs"][0]["simulation"]["nominalMains"];
        char expected[64];
        // Rounded to two decimals as in the report: 12.3456 is looked for as "DC 12.35 V".
        std::snprintf(expected, sizeof expected, "DC %.2f V",
                      nominal["meanDcVoltage"].get<double>());
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST(DesignReport, NoReportForABadNameOrARefusedDesign) {
    testing::ScratchFolder folder("design-report-refused");
    const std::vector<std::string> design{"design", "--primary", "230", "--secondary", "12,1"};
    // The design choices are the usual ones and the name ends in .txt, so the status 2 comes from
    // the file name.
    const ProgramRun badName =
        trafo(with(with(design, kChoices), {"--report", (folder / "r.txt").string()}));
    EXPECT_EQ(badName.exitStatus, 2);
    EXPECT_NE(badName.err.find("--report"), std::string::npos) << badName.err;
    const std::string report = (folder / "r.pdf").string();
    // Without --report a refused design is a normal answer with status 0; with it the run must
    // fail, because the requested file isn't made.
    const ProgramRun refused =
        trafo(with(design, {"--core", "15", "--flux-density", "1.3", "--current-density", "3.5",
                            "--report", report}));
    EXPECT_EQ(refused.exitStatus, 1) << refused.out;
    EXPECT_NE(refused.err.find("--report"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(report));
}

}  // namespace
}  // namespace trafo
