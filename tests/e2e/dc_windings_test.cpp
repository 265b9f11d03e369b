// `trafo design` with requirements as a winder states them: centre-tapped secondaries and DC
// outputs through rectifiers; what the answer holds, what it warns of, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

using testing::ProgramRun;
using testing::runProgram;

// Fixed choices of core, flux density and current density, so the runs differ only in the windings
// and the primary under test.
const std::vector<std::string> kChoices{
    "--core", "25", "--flux-density", "1.1", "--current-density", "3"};

// Builds a whole command line: the command, the primary, the windings, then kChoices. Tests that
// need another core replace the value in the result; other options can be added at the end.
std::vector<std::string> designOf(const std::vector<std::string>& windings,
                                  const std::vector<std::string>& primary = {"--primary", "230"}) {
    std::vector<std::string> arguments{"design"};
    arguments.insert(arguments.end(), primary.begin(), primary.end());
    arguments.insert(arguments.end(), windings.begin(), windings.end());
    arguments.insert(arguments.end(), kChoices.begin(), kChoices.end());
    return arguments;
}

// Runs one DC output of each kind and follows it from the requirement through the winding and its
// leads to the simulated voltages.
TEST(DcWindings, EachOutputKindGetsItsWindingAndASimulatedDcWithinTolerance) {
    // warns stands for the warning about premagnetization on the error output; simulated is false
    // for an output that gets no simulation.
    struct Case {
        std::vector<std::string> windings;
        double dcVoltage;
        bool centreTapped;
        bool simulated;
        bool warns;
    };
    // The half-wave output is the one that must warn, and the choke output the one that is not
    // simulated; the two centre-tapped kinds are centre-tap and dual.
    const std::vector<Case> cases{
        {{"--dc", "12,1"}, 12, false, true, false},
        {{"--dc", "15,0.5,centre-tap"}, 15, true, true, false},
        {{"--dc", "15,0.5,dual"}, 15, true, true, false},
        {{"--dc", "5,0.1,half-wave"}, 5, false, true, true},
        {{"--dc", "300,0.1,bridge,choke"}, 300, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windings[1]);
        const ProgramRun run = runProgram(TRAFO_BINARY, designOf(c.windings));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        // Compares two truth values, so the test fails both when the warning is missing and when
        // it comes uncalled for.
        EXPECT_EQ(run.err.find("predmagnetizuje") != std::string::npos, c.warns) << run.err;
        const nlohmann::json answer = nlohmann::json::parse(run.out);
        EXPECT_EQ(answer["outcome"]["status"], "accepted");
        EXPECT_EQ(answer["secondaryCount"], 1);
        const nlohmann::json& out = answer["dc"]["outputs"][0];
        EXPECT_EQ(out["asked"]["voltage"], c.dcVoltage);
        EXPECT_EQ(out["acWinding"]["centreTapped"], c.centreTapped);
        // For a centre-tapped output this is the voltage of one half; the winding in the answer
        // must have exactly twice that.
        const double half = out["acWinding"]["voltage"].get<double>();
        EXPECT_EQ(answer["windings"][1]["voltage"].get<double>(), (c.centreTapped ? 2 : 1) * half);
        EXPECT_EQ(answer["windingLeads"][1]["form"], c.centreTapped ? "centre-tapped" : "plain");
        // Fatal, because the checks below read the simulation, which must be there if the case
        // says so.
        ASSERT_EQ(out["simulated"], c.simulated);
        // The choke output ends here, having no simulated figures to look at.
        if (!c.simulated) continue;
        EXPECT_EQ(out["acWinding"]["sized"], "capacitor-ratio-corrected-by-simulation");
        EXPECT_EQ(out["withinTolerance"], true);
        const nlohmann::json& simulation = out["simulation"];
        const double nominal = simulation["nominalMains"]["meanDcVoltage"].get<double>();
        // A band of 5 percent around the asked voltage: 11.4 to 12.6 V for 12 V.
        EXPECT_NEAR(nominal, c.dcVoltage, 0.05 * c.dcVoltage);
        // These three are checks of direction against the nominal mean: low mains must give less,
        // while the capacitor without load at high mains and the peak inverse voltage of a diode
        // must both lie above it.
        EXPECT_LT(simulation["lowMains"]["meanDcVoltage"].get<double>(), nominal);
        EXPECT_GT(simulation["highMains"]["capacitorNoLoadVoltage"].get<double>(), nominal);
        EXPECT_GT(simulation["nominalMains"]["diodePeakInverseVoltage"].get<double>(), nominal);
    }
}

// Puts a centre-tapped secondary next to a plain one, so that each must get its own form of leads.
TEST(DcWindings, ACentreTappedSecondaryListsStartTapAndFinish) {
    const ProgramRun run =
        runProgram(TRAFO_BINARY, designOf({"--secondary", "2x12,1", "--secondary", "6.3,2"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json answer = nlohmann::json::parse(run.out);
    EXPECT_EQ(answer["windings"][1]["voltage"], 24);
    const double turns = answer["windings"][1]["turns"].get<double>();
    // The whole object is compared, so an added, missing or reordered lead fails the test as well
    // as a wrong turn. The tap is at half the turns of the whole winding: for 100 turns the leads
    // are at 0, 50 and 100.
    const nlohmann::json expected = {{"winding", 1},
                                     {"form", "centre-tapped"},
                                     {"leads",
                                      {{{"lead", "start"}, {"turn", 0}},
                                       {{"lead", "tap"}, {"turn", turns / 2}},
                                       {{"lead", "finish"}, {"turn", turns}}}}};
    EXPECT_EQ(answer["windingLeads"][1], expected);
    EXPECT_EQ(answer["windingLeads"][2]["form"], "plain");
    // A centre tap alone adds leads to the answer but no DC part.
    EXPECT_FALSE(answer.contains("dc"));
}

// The keys must be absent, not present with an empty value, so an answer to a plain requirement
// keeps its old shape.
TEST(DcWindings, WithoutTheNewOptionsTheAnswerHasNoNewKeys) {
    const ProgramRun run = runProgram(TRAFO_BINARY, designOf({"--secondary", "12,1"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json answer = nlohmann::json::parse(run.out);
    EXPECT_FALSE(answer.contains("windingLeads"));
    EXPECT_FALSE(answer.contains("dc"));
}

// Faulty windings and faulty primaries are gathered in two tables, joined into one list of command
// lines and checked alike. The cases at the end are the accepted counterparts.
TEST(DcWindings, BadInputNamesTheOptionWithStatus2) {
    const std::vector<std::string> seven{
        "--secondary", "1,1", "--secondary", "1,1", "--secondary", "1,1", "--secondary", "1,1",
        "--secondary", "1,1", "--secondary", "1,1", "--dc",        "12,1"};
    // Six secondaries and one DC output make the seven windings that are taken; one more DC output
    // makes eight, which must be refused in the name of --dc.
    std::vector<std::string> eight = seven;
    eight.insert(eight.end(), {"--dc", "5,1"});
    // Each message is the text that follows "trafo design: ". Where it ends in quotes, it names
    // the part at fault: 12,-1 is reported by its "-1", but 12 alone, lacking a current, is quoted
    // whole.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--dc", "0,1"}, "--dc: \"0\""},
        {{"--dc", "12,-1"}, "--dc: \"-1\""},
        {{"--dc", "12,1,push-pull"}, "--dc: \"push-pull\""},
        {{"--dc", "5,0.1,half-wave,choke"}, "--dc: "},
        {{"--dc", "12"}, "--dc: \"12\""},
        {{"--dc", "12,1,bridge,dual"}, "--dc: \"12,1,bridge,dual\""},
        {{"--secondary", "2x,1"}, "--secondary: \"2x\""},
        {{"--dc", "12,1", "--diode-drop", "-1"}, "--diode-drop: "},
        {{"--dc", "12,1", "--ripple", "0"}, "--ripple: "},
        {{"--dc", "12,1", "--capacitor", "x"}, "--capacitor: "},
        {{"--dc", "12,1", "--dc-tolerance", "0"}, "--dc-tolerance: "},
        {eight, "--dc: "},
        {{}, "volba --secondary"},
    };
    const std::vector<std::string> twelve{"--secondary", "12,1"};
    // A tap is refused when too far from the primary's voltage on either side, when it repeats
    // that voltage, when a trailing comma leaves an empty item, and when the primary is in two
    // halves.
    const std::vector<std::pair<std::vector<std::string>, std::string>> primaries{
        {{"--primary", "2x"}, "--primary: \"2x\""},
        {{"--primary", "2xa"}, "--primary: \"a\""},
        {{"--primary", "230", "--primary-taps", "110"}, "--primary-taps: "},
        {{"--primary", "230", "--primary-taps", "220,350"}, "--primary-taps: "},
        {{"--primary", "230", "--primary-taps", "230"}, "--primary-taps: "},
        {{"--primary", "230", "--primary-taps", "220,"}, "--primary-taps: \"\""},
        {{"--primary", "2x115", "--primary-taps", "220"}, "--primary-taps: "},
    };
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> runs;
    // With no primary given, designOf uses --primary 230, so only the windings can be at fault;
    // the next loop varies the primary and keeps one good secondary.
    for (const auto& [windings, message] : cases) runs.push_back({designOf(windings), {message}});
    for (const auto& [primary, message] : primaries) {
        runs.push_back({designOf(twelve, primary), {message}});
    }
    for (const auto& [arguments, messages] : runs) {
        const std::string& message = messages[0];
        SCOPED_TRACE(message);
        const ProgramRun run = runProgram(TRAFO_BINARY, arguments, "");
        EXPECT_EQ(run.exitStatus, 2) << run.out;
        EXPECT_NE(run.err.find("trafo design: " + message), std::string::npos) << run.err;
        // A refused requirement must leave standard output empty, so a reader of the JSON never
        // gets half an answer.
        EXPECT_TRUE(run.out.empty());
    }
    // Seven windings in all are taken; the kind and the filter in either order.
    EXPECT_EQ(runProgram(TRAFO_BINARY, designOf(seven)).exitStatus, 0);
    // The filter stands before the kind here; the answer must still put each word under its own
    // key.
    const ProgramRun either = runProgram(TRAFO_BINARY, designOf({"--dc", "12,1,choke,centre-tap"}));
    ASSERT_EQ(either.exitStatus, 0) << either.err;
    const nlohmann::json asked = nlohmann::json::parse(either.out)["dc"]["outputs"][0]["asked"];
    EXPECT_EQ(asked["kind"], "centre-tap");
    EXPECT_EQ(asked["filter"], "choke");
}

// The answer gives the primary as one winding of 230 V, and its leads tell how the halves are
// joined for either mains.
TEST(DcWindings, ADualPrimaryShowsBothHalvesAndTheirConnections) {
    const ProgramRun run =
        runProgram(TRAFO_BINARY, designOf({"--secondary", "2x12,1"}, {"--primary", "2x115"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json answer = nlohmann::json::parse(run.out);
    EXPECT_EQ(answer["outcome"]["status"], "accepted");
    EXPECT_EQ(answer["windings"][0]["voltage"], 230);
    // Both halves have the same turns, so each one ends at half the turns of the whole.
    const double half = answer["windings"][0]["turns"].get<double>() / 2;
    const nlohmann::json& primary = answer["windingLeads"][0];
    EXPECT_EQ(primary["form"], "dual-halves");
    // Two halves with a start and a finish each.
    ASSERT_EQ(primary["leads"].size(), 4u);
    for (const nlohmann::json& lead : primary["leads"]) {
        // Turns are counted within each half: both starts are at 0 and both finishes at half, not
        // at the turns of the whole winding.
        EXPECT_EQ(lead["turn"], lead["lead"] == "start" ? 0 : half);
    }
    // The series connection comes first and gives the sum of the halves, 230 V; the parallel one
    // is second and stays at 115 V.
    EXPECT_EQ(primary["connections"][0]["mainsVoltage"], 230);
    EXPECT_EQ(primary["connections"][0]["join"][0], "finish 1 to start 2");
    EXPECT_EQ(primary["connections"][1]["mainsVoltage"], 115);
    EXPECT_EQ(answer["windingLeads"][1]["form"], "centre-tapped");
}

// Checks each tap against a separate design with a plain primary of that voltage: the tap must be
// at the turn where that primary would end.
TEST(DcWindings, PrimaryTapsAreLeadsAtTheTurnsOfTheirMains) {
    const std::vector<std::string> twelve{"--secondary", "12,1"};
    // The taps are given highest first, while the leads must come in the order of their voltages
    // with the primary's own 230 V among them.
    const ProgramRun tapped = runProgram(
        TRAFO_BINARY, designOf(twelve, {"--primary", "230", "--primary-taps", "240,220"}));
    ASSERT_EQ(tapped.exitStatus, 0) << tapped.err;
    const nlohmann::json answer = nlohmann::json::parse(tapped.out);
    const nlohmann::json& leads = answer["windingLeads"][0]["leads"];
    // The start and one lead for each of the three mains.
    ASSERT_EQ(leads.size(), 4u);
    const std::vector<double> mains{220, 230, 240};
    for (std::size_t k = 0; k < mains.size(); ++k) {
        SCOPED_TRACE(mains[k]);
        // std::to_string writes 220.000000 for the double, and its first three characters give the
        // option's value, 220. This works for voltages of three digits.
        const nlohmann::json plain = nlohmann::json::parse(
            runProgram(TRAFO_BINARY,
                       designOf(twelve, {"--primary", std::to_string(mains[k]).substr(0, 3)}))
                .out);
        // Lead 0 is the start, so the mains number k belongs to lead k + 1.
        EXPECT_EQ(leads[k + 1]["mainsVoltage"], mains[k]);
        EXPECT_EQ(leads[k + 1]["turn"], plain["windings"][0]["turns"]);
        // The lowest mains draws the highest current for the same load, so the tapped primary must
        // carry the current of the plain 220 V design.
        if (mains[k] == 220) {
            EXPECT_EQ(answer["windings"][0]["current"], plain["windings"][0]["current"]);
        }
    }
    // The highest mains uses the whole winding, so its lead is the finish and not a tap.
    EXPECT_EQ(leads[3]["lead"], "finish");
}

// pdftotext -raw: the sheet's lines as drawn, a line broken at the page's edge joined again.
std::string sheetText(const std::string& pdf) {
    std::string text = testing::outputOf({"pdftotext", "-raw", pdf, "-"});
    // Each line end found is overwritten at once, so searching again from the same place moves on
    // to the next one.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text[at] = ' ';
    }
    return text;
}

TEST(DcWindings, TheSheetListsStartTapAndFinishHalvesAndTheRectifier) {
    const std::string folder = testing::makeScratchFolder();
    const std::string pdf = folder + "/sheet.pdf";
    std::vector<std::string> arguments =
        designOf({"--secondary", "2x12,1", "--dc", "15,0.5,dual"}, {"--primary", "2x115"});
    // Replaces the value that follows --core, which designOf takes from kChoices, so the option
    // appears only once. The result of the search is not checked: --core has to be in kChoices.
    arguments[std::find(arguments.begin(), arguments.end(), "--core") - arguments.begin() + 1] =
        "30";
    arguments.insert(arguments.end(), {"--sheet", pdf, "--lang", "en"});
    const ProgramRun run = runProgram(TRAFO_BINARY, arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json answer = nlohmann::json::parse(run.out);
    // Number 0 is the primary, then the secondaries, then the DC output's winding. The turns are
    // turned into text to build the lines expected on the sheet from the answer of the same run.
    const auto turns = [&](std::size_t k) {
        return std::to_string(answer["windings"][k]["turns"].get<int>());
    };
    // An integer division, exact for these windings, whose two halves have equal whole turns.
    const auto half = [&](std::size_t k) {
        return std::to_string(answer["windings"][k]["turns"].get<int>() / 2);
    };
    const std::string text = sheetText(pdf);
    // The two centre-tapped windings are expected in the order of their numbers: 1 is the
    // secondary, 2 the winding made for the DC output, which the rectifier's line must then refer
    // to.
    for (const std::string& part : std::vector<std::string>{
             "Leads (a dot marks the start", "0 primary: two halves wound one over the other",
             "each start (dot) at turn 0, finish at turn " + half(0),
             "230 V: halves in series, finish 1 to start 2", "115 V: halves in parallel",
             "1 secondary: start (dot) at turn 0, centre tap at turn " + half(1) +
                 " (no insulation at the tap), finish at turn " + turns(1),
             "2 secondary: start (dot) at turn 0, centre tap at turn " + half(2),
             "DC output 15 V 0.5 A from winding 2: dual rectifier, capacitor input", "peak inverse",
             "expected DC "}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    const std::size_t expected = text.find("expected DC ");
    ASSERT_NE(expected, std::string::npos);
    // The number follows the 12 characters of "expected DC ". It may lie 5 percent from the asked
    // voltage, between 14.25 and 15.75 V.
    EXPECT_NEAR(std::stod(text.substr(expected + 12)), 15, 0.05 * 15);
    // Without the new options the sheet has no such block.
    const std::string plainPdf = folder + "/plain.pdf";
    std::vector<std::string> plain = designOf({"--secondary", "12,1"});
    plain.insert(plain.end(), {"--sheet", plainPdf});
    ASSERT_EQ(runProgram(TRAFO_BINARY, plain).exitStatus, 0);
    EXPECT_EQ(sheetText(plainPdf).find("Leads"), std::string::npos);
    std::filesystem::remove_all(folder);
}

// The turns in the expected lines come from the leads in the JSON of the same run, so the sheet
// and the answer must agree.
TEST(DcWindings, PrimaryTapsAreOnTheSheet) {
    const std::string folder = testing::makeScratchFolder();
    const std::string pdf = folder + "/sheet.pdf";
    std::vector<std::string> arguments =
        designOf({"--secondary", "12,1"}, {"--primary", "230", "--primary-taps", "220,240"});
    arguments.insert(arguments.end(), {"--sheet", pdf, "--lang", "en"});
    const ProgramRun run = runProgram(TRAFO_BINARY, arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json leads = nlohmann::json::parse(run.out)["windingLeads"][0]["leads"];
    const std::string text = sheetText(pdf);
    const auto at = [&](std::size_t k) { return std::to_string(leads[k]["turn"].get<int>()); };
    // Lead 0 is the start. The two lower mains have taps of their own, leads 1 and 2, while 240 V
    // is named with the finish, lead 3, and so has a line in other words.
    for (const std::string& part :
         {"tap for 220 V mains at turn " + at(1), "tap for 230 V mains at turn " + at(2),
          "finish at turn " + at(3) + " for 240 V mains"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trafo
