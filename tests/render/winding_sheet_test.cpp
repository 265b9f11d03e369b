// The winding sheet of the worked design: its numbers in the PDF's text, the check, and the
// drawing's labelled heights adding up to the build height.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../design/design_fixture.h"
#include "design/layer_plan.h"
#include "english_texts.h"
#include "render/sheet_winding.h"
#include "run_program.h"

namespace trafo::render {
namespace {

namespace fs = std::filesystem;
using trafo::testing::outputOf;

// Splitting at any run of blanks makes the comparisons independent of how pdftotext spaces the
// columns.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> all;
    for (std::string word; in >> word;) all.push_back(word);
    return all;
}

// The words of the first line that begins with the given words.
std::vector<std::string> lineStartingWith(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto all = words(line);
        const auto wanted = words(start);
        // The size test has to come first: std::equal reads as many words from the line as are
        // wanted. Whole words are compared, so "1 secondary" does not match a line starting with
        // "11".
        if (all.size() >= wanted.size() && std::equal(wanted.begin(), wanted.end(), all.begin())) {
            return all;
        }
    }
    // No match gives an empty list, which the callers' comparisons then report as a difference.
    return {};
}

// Registered during static initialisation, hence before any test runs, so the sheet's texts can be
// looked up in English. GoogleTest takes ownership of the object.
const ::testing::Environment* const kEnglish =
    ::testing::AddGlobalTestEnvironment(new testing::EnglishTexts);

// Winds the worked design, renders its sheet and extracts the text anew for each test; the tests
// only read the results.
class WorkedSheet : public ::testing::Test {
  protected:
    void SetUp() override {
        record_ = testing::workedDesign();
        // Winding fills in the record that the layer plan and the sheet are made from, so it must
        // be accepted first. A fatal failure here keeps the test body from running.
        ASSERT_EQ(testing::windInto(record_).status, PassStatus::Accepted);
        char folder[] = "/tmp/trafo-sheet-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        folder_ = folder;
        const std::string pdf = folder_ + "/sheet.pdf";
        // The unnamed stream closes the file at the end of the statement, before the two programs
        // read it.
        std::ofstream(pdf, std::ios::binary)
            << renderWindingSheetPdf(record_, layerPlan(record_), "trafo EI 20x25 230 V");
        info_ = outputOf({"pdfinfo", pdf});
        text_ = outputOf({"pdftotext", "-layout", pdf, "-"});
    }
    void TearDown() override { fs::remove_all(folder_); }

    DesignRecord record_;
    std::string folder_;
    std::string info_;
    std::string text_;
};

TEST_F(WorkedSheet, ListsTheWindingsFromTheCoreOutwardsWithTheirNumbers) {
    EXPECT_NE(info_.find("Pages:           1\n"), std::string::npos);
    EXPECT_NE(text_.find("Winding sheet: trafo EI 20x25 230 V"), std::string::npos);
    // Winding, U, I, turns, bare and insulated diameter, turns per layer, last layer, layers,
    // interlayers, wire with 10 % spare, copper.
    EXPECT_EQ(lineStartingWith(text_, "0 primary"),
              (std::vector<std::string>{"0", "primary", "230.0", "0.082", "1985", "0.170", "0.200",
                                        "110", "115", "18", "17", "270.8", "50.1"}))
        << text_;
    // The last layer holds what the full ones leave: 118 - 3 x 33 = 19 turns. Four layers have
    // three interlayers between them.
    EXPECT_EQ(lineStartingWith(text_, "1 secondary"),
              (std::vector<std::string>{"1", "secondary", "12.0", "1.000", "118", "0.600", "0.660",
                                        "33", "19", "4", "3", "16.1", "37.1"}));
    // Positions in the extracted text stand for the order on the page: the winding nearest the
    // core is listed first.
    EXPECT_LT(text_.find("0 primary"), text_.find("1 secondary"));
    EXPECT_NE(text_.find("interlayers: 17 x 0.030 mm paper K30 CSN 502612"), std::string::npos);
    EXPECT_NE(text_.find("interlayers: 3 x 0.100 mm pressbd 0.1mm CSN 503178"), std::string::npos);
    EXPECT_NE(text_.find("2x varnished cloth 0.1mm CSN 502612 (0.2 mm)"), std::string::npos);
    EXPECT_NE(text_.find("Core EI 20x25: window 22.0 mm wide"), std::string::npos);
}

TEST_F(WorkedSheet, ChecksTheLayersAgainstTheTurns) {
    // The five turns over are wound into the last layer: 1985 - 17 x 110 = 115 there, the figure
    // in the primary's row, against 110 in the others.
    EXPECT_NE(text_.find("winding 0: 18 x 110 = 1980 < 1985 turns: NOT covered: 5 turns over"),
              std::string::npos)
        << text_;
    // Here the layers have room for 14 more turns than needed.
    EXPECT_NE(text_.find("winding 1: 4 x 33 = 132 >= 118 turns: covered"), std::string::npos);
}

TEST_F(WorkedSheet, DrawingIsLabelledWithHeightsThatAddUpToTheBuildHeight) {
    // 18 x 0.200 = 3.600 of wire and 17 x 0.030 = 0.510 of paper; the insulated diameter counts,
    // not the bare one.
    EXPECT_NE(text_.find("winding 0 primary: 4.110 mm = 18 x 0.200 + 17 x 0.030"),
              std::string::npos);
    EXPECT_NE(text_.find("insulation: 0.200 mm"), std::string::npos);
    EXPECT_NE(text_.find("winding 1 secondary: 2.940 mm = 4 x 0.660 + 3 x 0.100"),
              std::string::npos);
    // The share is of the usable height: 7.250 built and 1.250 left make 8.500, and 1.250 / 8.500
    // is 14.7 %.
    EXPECT_NE(text_.find("reserve: 1.250 mm (14.7 %)"), std::string::npos);
    // "build height H mm = a + b + c; ...": the parts add up to H, and H is the record's.
    const auto line = lineStartingWith(text_, "build height");
    ASSERT_GE(line.size(), 9u) << text_;
    const double total = std::stod(line[2]);
    double sum = 0;
    // Word 5 is the first part, and steps of two pass over the plus signs. The last part carries
    // the semicolon, which std::stod ignores and which ends the loop: 4.110 + 0.200 + 2.940 =
    // 7.250.
    for (std::size_t i = 5; i < line.size() && line[i - 1] != "usable"; i += 2) {
        sum += std::stod(line[i]);
        if (line[i].back() == ';') break;
    }
    // Each of the three printed parts may be off by 0.0005 from rounding, so their sum by 0.0015;
    // the total below is rounded only once.
    EXPECT_NEAR(sum, total, 0.0015);
    EXPECT_NEAR(total, record_.buildHeight, 0.0005);
    EXPECT_EQ(line[2] + " " + line[5] + " " + line[7] + " " + line[9], "7.250 4.110 0.200 2.940;");
}

// The words of a PDF's one page with their boxes, in points from the top left.
struct PlacedWord {
    // Top is smaller than bottom, since heights count downwards from the page's top edge.
    double left, top, right, bottom;
    std::string text;
};

// Reads the attributes by plain text search, and hands the page size back through the two
// references.
std::vector<PlacedWord> placedWords(const std::string& pdf, double& pageWidth, double& pageHeight) {
    const std::string html = outputOf({"pdftotext", "-bbox", pdf, "-"});
    auto number = [&](std::size_t at, const char* name) {
        // Skips the attribute's name, the equals sign and the opening quote, then reads up to the
        // closing quote. The search starts at the element's own position, so it finds that
        // element's value and not an earlier one.
        const std::size_t from = html.find(name, at) + std::strlen(name) + 2;
        return std::stod(html.substr(from, html.find('"', from) - from));
    };
    const std::size_t page = html.find("<page ");
    pageWidth = number(page, "width");
    pageHeight = number(page, "height");
    std::vector<PlacedWord> placed;
    for (std::size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        // The word is whatever stands between the tag's end and the next '<'; character entities
        // in it stay undecoded.
        const std::size_t text = html.find('>', at) + 1;
        placed.push_back({number(at, "xMin"), number(at, "yMin"), number(at, "xMax"),
                          number(at, "yMax"), html.substr(text, html.find('<', text) - text)});
    }
    return placed;
}

// The sheet with the most to say: seven secondaries, sixteen bands in the drawing.
TEST(SevenSecondarySheet, EveryWordOnThePageAndNoneOverAnother) {
    DesignRecord record = testing::requirements(
        230, {{5, 1}, {6, 0.5}, {9, 0.8}, {12, 1}, {15, 0.4}, {24, 0.5}, {48, 0.25}});
    // Winding needs the wires chosen, so an incomplete design stops the test before windInto is
    // called.
    ASSERT_TRUE(testing::designToWires(record, 33, 0.5, 1.2).complete);
    ASSERT_EQ(testing::windInto(record).status, PassStatus::Accepted);
    char folder[] = "/tmp/trafo-sheet-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string pdf = std::string(folder) + "/sheet.pdf";
    std::ofstream(pdf, std::ios::binary)
        << renderWindingSheetPdf(record, layerPlan(record), "trafo EI 50x40 230 V");
    double width = 0;
    double height = 0;
    const std::vector<PlacedWord> placed = placedWords(pdf, width, height);
    // Removed before the checks on the words, so a failure in them leaves no folder behind.
    fs::remove_all(folder);
    // With few or no words the loops below would pass without proving anything.
    ASSERT_GT(placed.size(), 300u);
    for (const PlacedWord& word : placed) {
        // Every box must keep at least 20 points from all four edges of the page.
        EXPECT_TRUE(word.left >= 20 && word.right <= width - 20 && word.top >= 20 &&
                    word.bottom <= height - 20)
            << word.text << " at " << word.left << ", " << word.top;
    }
    // Boxes of one line touch at most; a word over another overlaps by more than a point.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Starting after i compares each pair once and never a word with itself.
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const PlacedWord& a = placed[i];
            const PlacedWord& b = placed[j];
            // The shared width is the nearer right edge less the farther left edge, negative when
            // the boxes are apart: 100 to 130 and 128 to 150 share 2 points.
            const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
            const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
            // Both directions must overlap: neighbours on a line share their height, and words in
            // a column their width, without covering each other.
            EXPECT_FALSE(across > 1 && down > 1)
                << a.text << " at " << a.left << ", " << a.top << " over " << b.text << " at "
                << b.left << ", " << b.top;
        }
    }
}

}  // namespace
}  // namespace trafo::render
