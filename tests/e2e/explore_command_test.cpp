// `trafo explore` run as a program: the worked requirement's candidates against `trafo design`,
// the output formats, the plot files, the thread count and the bad inputs.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program_language.h"
#include "run_program.h"

namespace trafo {
namespace {

using testing::ProgramRun;
using testing::runProgram;

// Begins with the subcommand, so options added by a test follow it. The load is 12 V at 1 A.
const std::vector<std::string> kWorked{"explore", "--primary", "230", "--secondary", "12,1"};

// Appends to a copy of kWorked, which stays as it is for the next test. The status is left to the
// caller, since the bad-input cases expect a failure.
ProgramRun explore(std::vector<std::string> more) {
    std::vector<std::string> arguments = kWorked;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runProgram(TRAFO_BINARY, arguments);
}

// For runs that must succeed: a failure reports the error text, and parse then throws if the
// output is not JSON.
nlohmann::json exploreJson(std::vector<std::string> more) {
    more.push_back("--json");
    const ProgramRun run = explore(more);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

// Needs no --json, as the design command prints its record as JSON by itself.
nlohmann::json designJson(const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"design"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ProgramRun run = runProgram(TRAFO_BINARY, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

// Seventeen significant digits bring a double back unchanged when it is read again. 1.16 becomes
// 1.1599999999999999, which reads as the same double, and a core number such as 15 stays "15".
std::string shortest(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

// The design's record as the explorer wrote it, without the explorer's own blocks.
nlohmann::json recordOf(nlohmann::json design) {
    // Works on its own copy, so the caller can still read both blocks afterwards. Erasing a key
    // that is absent does nothing.
    design.erase("explore");
    design.erase("mainsTolerance");
    return design;
}

// Feeds the best design's core, flux density and current density back into the design command and
// expects an equal record. The comparison is exact, so the values must pass through the command
// line without losing a digit, which is what shortest() is for.
TEST(ExploreCommand, BestDesignIsTheRecordOfTrafoDesign) {
    const nlohmann::json answer = exploreJson({"--top", "1"});
    ASSERT_EQ(answer["designs"].size(), 1u);
    const nlohmann::json& best = answer["designs"][0];
    const nlohmann::json own =
        designJson({"--primary", "230", "--secondary", "12,1", "--core",
                    shortest(best["coreNumber"].get<double>()), "--flux-density",
                    shortest(best["fluxDensity"].get<double>()), "--current-density",
                    shortest(best["currentDensity"].get<double>())});
    EXPECT_EQ(recordOf(best), own);
    // The design ranked first by default must also lie on the Pareto front.
    EXPECT_TRUE(best["explore"]["pareto"].get<bool>());
}

// Core 15 at 1.16 T and 3.5 A/mm2 with the dialogue's numbers; at 253 V the flux density is
// 1.276 T and the core loss 2.42 W against 2.00 W at 230 V.
TEST(ExploreCommand, WorkedDesignAmongTheCandidatesWithTheDialoguesNumbers) {
    // A range whose ends are equal yields one value, so one core, one flux density and one current
    // density give a single candidate.
    const nlohmann::json answer = exploreJson(
        {"--cores", "15", "--flux-density", "1.16:1.16:0.01", "--current-density", "3.5:3.5:0.1"});
    EXPECT_EQ(answer["candidates"], 1);
    ASSERT_EQ(answer["designs"].size(), 1u);
    const nlohmann::json& worked = answer["designs"][0];
    EXPECT_EQ(recordOf(worked),
              designJson({"--primary", "230", "--secondary", "12,1", "--core", "15",
                          "--flux-density", "1.16", "--current-density", "3.5"}));
    // The tolerance is half a unit of the fifth decimal, so the figure must agree as far as it is
    // written here.
    EXPECT_NEAR(worked["efficiencyPercent"].get<double>(), 75.78329, 5e-6);
    EXPECT_EQ(worked["windings"][0]["turns"], 1985);
    // 246.14 m over 1985 turns is exactly 0.124 m a turn, so the length can be held to 1e-9; the
    // copper masses are rounded figures and get 0.01 g.
    EXPECT_NEAR(worked["bill"]["windings"][0]["lengthMetres"].get<double>(), 246.14, 1e-9);
    EXPECT_NEAR(worked["bill"]["windings"][0]["copperGrams"].get<double>(), 50.06, 0.01);
    EXPECT_NEAR(worked["bill"]["windings"][1]["copperGrams"].get<double>(), 37.07, 0.01);
    const nlohmann::json& high = worked["mainsTolerance"];
    // High mains is 10 % above nominal: 230 V becomes 253 V and 1.16 T becomes 1.276 T. The core
    // loss goes with the square, 2.00 W times 1.21 being 2.42 W.
    EXPECT_NEAR(high["highPrimaryVoltage"].get<double>(), 253, 1e-9);
    EXPECT_NEAR(high["highFluxDensity"].get<double>(), 1.276, 1e-9);
    EXPECT_NEAR(high["highCoreLoss"].get<double>(), 2.42, 0.005);
    EXPECT_NEAR(worked["coreLoss"].get<double>(), 2.00, 0.005);
}

TEST(ExploreCommand, Core14IsRefusedForTheWindowAndTheMissIsShown) {
    // All is fixed but the interlayers; "both" tries the design with and without them, which makes
    // the two candidates.
    const std::vector<std::string> core14{
        "--cores",           "14",          "--flux-density", "1.25:1.25:0.01",
        "--current-density", "3.5:3.5:0.1", "--interlayers",  "both"};
    const nlohmann::json answer = exploreJson(core14);
    EXPECT_EQ(answer["candidates"], 2);
    EXPECT_EQ(answer["refused"]["windowTooSmall"], 2);
    EXPECT_EQ(answer["kept"], 0);
    EXPECT_EQ(answer["nearestMisses"]["window"]["core"], 14);
    // An exact comparison works because the program writes the percentage rounded to one decimal.
    EXPECT_EQ(answer["nearestMisses"]["window"]["missingPercent"], 0.6);

    // The JSON keys do not depend on the language, but the sentences checked in the table do.
    std::vector<std::string> english = core14;
    english.insert(english.end(), {"--lang", "en"});
    const ProgramRun table = explore(english);
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_NE(table.out.find("No design kept."), std::string::npos);
    // Of the two refused candidates the sentence names the one without interlayers, the nearer to
    // fitting.
    EXPECT_NE(table.out.find("Closest to fitting: core 14 (EI 20x20) at B 1.25 T, J 3.5 A/mm2, "
                             "without interlayers, misses the window by 0.6 %."),
              std::string::npos)
        << table.out;
}

// Unlike core 14 above, these designs are refused by a filter, here a rise of at most 1 K, so the
// answer names the coolest of them instead of a missed window. An empty result still ends with
// status 0.
TEST(ExploreCommand, FilterRefusingEverythingShowsTheCoolestRefusedDesign) {
    const ProgramRun run = explore({"--max-temperature-rise", "1", "--lang", "en"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("No design kept."), std::string::npos);
    EXPECT_NE(run.out.find("Lowest temperature rise refused by a filter: "), std::string::npos);
}

// Compares the outputs byte for byte, so neither the order of the designs nor the choice among
// equal ones may depend on which thread finishes first.
TEST(ExploreCommand, OutputIsTheSameOnOneThreadAndOnEight) {
    for (const char* format : {"--json", "--csv", "--top"}) {
        // "--top" stands for the table, the format printed when neither --json nor --csv is given.
        // Its number has to follow it directly, so it is added before the thread count.
        std::vector<std::string> options{"--interlayers", "both", "--designs", format};
        if (std::string(format) == "--top") options.push_back("25");
        std::vector<std::string> one = options;
        one.insert(one.end(), {"--threads", "1"});
        std::vector<std::string> eight = options;
        eight.insert(eight.end(), {"--threads", "8"});
        const ProgramRun a = explore(one);
        const ProgramRun b = explore(eight);
        EXPECT_EQ(a.exitStatus, 0);
        EXPECT_EQ(a.out, b.out) << format;
        EXPECT_TRUE(a.err.empty()) << a.err;
    }
}

// RFC 4180 records: fields split at commas outside quotes, "" a quote inside them.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
    // Starts with one row holding one empty field, so that rows.back().back() exists before the
    // first character is read.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Must be tested before the closing quote: in "a""b" the pair adds one quote to the
            // field and reading goes on inside it. Skipping the second quote keeps it from ending
            // the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // Opens the next field at once, so "a,,b" gives three fields, the middle one empty.
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only CR and LF together end a row, and only outside quotes. A lone LF goes into the
            // field, so output with bare LF line ends would fail the row count.
            ++i;
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    // The line end after the last record has opened a row with one empty field, which is no
    // record. Empty text leaves no rows at all.
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

TEST(ExploreCommand, CsvHasAHeaderAndOneRowADesign) {
    const ProgramRun run = explore({"--csv", "--top", "5", "--copper-price", "12.5"});
    EXPECT_EQ(run.exitStatus, 0);
    const auto rows = readCsv(run.out);
    // The header and the five designs asked for.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][0], "rank");
    EXPECT_EQ(rows[0][1], "core");
    for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
    EXPECT_EQ(rows[1][0], "1");
    // rfind with position 0 matches only at the start, so this checks that the core's name begins
    // with "EI ".
    EXPECT_EQ(rows[1][2].rfind("EI ", 0), 0u);
    // Columns are read by position here, so a column inserted before the cost shifts this index. A
    // copper price is given because the cost depends on it, and stod throws on an empty cell.
    EXPECT_GT(std::stod(rows[1][16]), 0);  // the cost
}

TEST(ExploreCommand, SvgPlotHoldsTheAxisTitlesAndTheLegend) {
    const std::string path = testing::makeScratchFolder() + "/plot.svg";
    // The titles searched for are English, so the language is fixed.
    ASSERT_EQ(explore({"--plot", path, "--lang", "en"}).exitStatus, 0);
    const std::string svg = testing::readFile(path);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    for (const char* text : {"Efficiency [%]", "Total mass of iron and copper [kg]",
                             "Temperature rise [K]", "Pareto front", "best design"}) {
        // With the brackets around it, the text must be the whole content of an element, written
        // as text and not as drawn outlines.
        EXPECT_NE(svg.find(std::string(">") + text + "<"), std::string::npos) << text;
    }
}

// The designs' dots are the only shapes filled at three quarters; each is a circle and nothing
// else, with no line drawn to it from the label written before it.
TEST(ExploreCommand, SvgPlotDrawsEachDesignAsACircleOnly) {
    const std::string path = testing::makeScratchFolder() + "/plot.svg";
    ASSERT_EQ(explore({"--plot", path}).exitStatus, 0);
    const std::string svg = testing::readFile(path);
    int dots = 0;
    // Steps from one filled dot to the next by its style. The search for the path goes forward
    // from there, so it relies on the style standing before the d attribute.
    for (std::size_t at = svg.find("fill-opacity:0.75;"); at != std::string::npos;
         at = svg.find("fill-opacity:0.75;", at + 1)) {
        const std::size_t from = svg.find(" d=\"", at);
        const std::size_t to = svg.find('"', from + 4);
        ASSERT_NE(to, std::string::npos);
        // The marker before the path data is four characters long, hence the 4 added to the start
        // and taken off the length.
        const std::string shape = svg.substr(from + 4, to - from - 4);
        // L is the SVG path command for a straight line; a circle drawn as curves has none.
        EXPECT_EQ(shape.find('L'), std::string::npos) << "dot " << dots << ": " << shape;
        ++dots;
    }
    // Without this the test would pass with no dot found, for instance after a change of the
    // opacity.
    EXPECT_GT(dots, 100);
}

TEST(ExploreCommand, PngPlotHasTheSizeAskedAndIsNotBlank) {
    const std::string path = testing::makeScratchFolder() + "/plot.png";
    ASSERT_EQ(explore({"--plot", path, "--plot-size", "640x400"}).exitStatus, 0);
    // On failure cairo returns a surface in an error state, not null, so the status must be
    // checked before anything is read from it.
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 640);
    EXPECT_EQ(cairo_image_surface_get_height(image), 400);
    // Cairo requires a flush before the pixels are read directly from memory.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 400; y += 3) {
        for (int x = 0; x < 640; x += 3) {
            // The stride is in bytes, so it is added before the cast to 32-bit pixels. The mask
            // drops the top byte and leaves the colour. Every third pixel both ways gives 214 by
            // 134 samples.
            colours.insert(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xffffff);
        }
    }
    // The pixel data belongs to the surface, so this must come after the last read.
    cairo_surface_destroy(image);
    EXPECT_GT(colours.size(), 20u);  // white, black, grid, and the colour scale's many
}

TEST(ExploreCommand, PdfPlotIsWritten) {
    const std::string path = testing::makeScratchFolder() + "/plot.pdf";
    ASSERT_EQ(explore({"--plot", path, "--top", "1"}).exitStatus, 0);
    // Only the file's signature is checked, not what is drawn.
    EXPECT_EQ(testing::readFile(path).rfind("%PDF-", 0), 0u);
}

// The message is a part of the error text, not the whole of it; some rows give just the option's
// name.
struct BadInput {
    std::vector<std::string> options;
    const char* message;
};

// The messages are checked in English.
class ExploreBadInput : public ::testing::TestWithParam<BadInput> {
    // The fixture is built anew for each case, so this member exists before the test body runs and
    // until it ends. That is why the options need no --lang.
    testing::ProgramLanguage english_{"en"};
};

// Status 2 marks a usage error, and standard output must stay empty, so a script reading it gets
// no partial answer.
TEST_P(ExploreBadInput, NamesTheOptionWithStatusTwo) {
    const ProgramRun run = explore(GetParam().options);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

// The last two limits in numbers: 230 V at 13 A is 2990 W, above 2944 W; and 40 cores, 12500 flux
// densities and 500 current densities make 250 million candidates, far above 20 million. "12-41"
// must name core 41, the end that is outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExploreBadInput,
    ::testing::Values(
        BadInput{{"--flux-density", "1.3:1.5:0.01"},
                 "--flux-density: no value within the accepted 0 to 1.25 T"},
        BadInput{{"--flux-density", "1.2:1.1:0.01"},
                 "--flux-density: \"1.2:1.1:0.01\" is inverted"},
        BadInput{{"--current-density", "2:4:0"},
                 "--current-density: the step of \"2:4:0\" must be above 0"},
        BadInput{{"--current-density", "2:4:-0.5"}, "--current-density: the step"},
        BadInput{{"--current-density", "6:7:0.1"}, "--current-density: no value within"},
        BadInput{{"--flux-density", "1:2"}, "--flux-density: \"1:2\" is not FROM:TO:STEP"},
        BadInput{{"--sort", "speed"}, "--sort: unknown sort key \"speed\""},
        BadInput{{"--cores", "0"}, "--cores: core 0 is outside 1..40"},
        BadInput{{"--cores", "12-41"}, "--cores: core 41 is outside 1..40"},
        BadInput{{"--cores", "20-12"}, "--cores: \"20-12\" is inverted"},
        BadInput{{"--copper-price", "-1"}, "--copper-price: \"-1\" is below 0"},
        BadInput{{"--iron-price", "-0.5"}, "--iron-price: \"-0.5\" is below 0"},
        BadInput{{"--interlayers", "maybe"}, "--interlayers: \"maybe\" is not yes, no or both"},
        BadInput{{"--top", "-1"}, "--top:"}, BadInput{{"--threads", "0"}, "--threads:"},
        BadInput{{"--sort", "cost"}, "--sort: cost needs --copper-price or --iron-price"},
        BadInput{{"--plot", "chart.gif"}, "--plot: \"chart.gif\" must end in .svg, .png or .pdf"},
        BadInput{{"--json", "--csv"}, "--json, --csv: give one of them"},
        BadInput{{"--secondary", "230,13"}, "--secondary: the secondary power is above 2944 W"},
        BadInput{{"--threads", "100000"},
                 "--threads: \"100000\" is not a whole number from 1 to 256"},
        BadInput{{"--cores", "1-40", "--flux-density", "0.0001:1.25:0.0001", "--current-density",
                  "0.01:5:0.01"},
                 "the space holds more than 20000000 candidates"},
        BadInput{{"--unknown"}, "--unknown"}));

// Calls the program directly because explore() would supply the --primary that has to be absent
// here.
TEST(ExploreCommand, MissingRequirementIsAUsageError) {
    const ProgramRun run = runProgram(TRAFO_BINARY, {"explore", "--secondary", "12,1"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("--primary"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace trafo
