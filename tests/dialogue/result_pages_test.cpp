// The winding page and the results page drawn for finished designs: the rows
// of text, and the page's lit pixels, which must be exactly the rules.
#include <gtest/gtest.h>

#include <initializer_list>

#include "../design/design_fixture.h"
#include "design/winding_build.h"
#include "dialogue/result_steps.h"
#include "dialogue/screens.h"
#include "page_capture.h"
#include "page_checks.h"

namespace trafo {
namespace {

using testing::box;
using testing::line;
using testing::pageRow;
using testing::PageRun;
using testing::pixelDifference;
using testing::placed;
using testing::Rule;

// Everything up to the accepted winding build; the steps of the result pages do the rest.
DesignRecord builtDesign(DesignRecord record, int core, double fluxDensity, double currentDensity) {
    // The run stops at the height reserve, before the performance and the no-load voltages, so
    // values of those kinds seen in the tests must come from the page steps themselves.
    const PassOutcome outcome =
        testing::runSteps(record, DesignAnswers{core, fluxDensity, currentDensity},
                          DesignStep::CoreDesign, DesignStep::HeightReserve);
    EXPECT_EQ(outcome.status, PassStatus::Accepted);
    return record;
}

DesignRecord workedDesign() {
    return builtDesign(testing::requirements(230, {{12, 1}}), 15, 1.16, 3.5);
}

// N secondaries of 6 V, 0.2 A each, the count stored as given (it may carry a fraction).
DesignRecord designWithSecondaries(double count) {
    // Seven secondaries are filled in whatever the count, so a count of up to seven finds its
    // windings ready.
    DesignRecord record = testing::requirements(
        230, {{6, 0.2}, {6, 0.2}, {6, 0.2}, {6, 0.2}, {6, 0.2}, {6, 0.2}, {6, 0.2}});
    record.secondaryCount = count;
    // The count was changed after the record was made, so the secondary power is computed again
    // before the design steps run on it.
    computeSecondaryPower(record);
    return builtDesign(record, 25, 1.0, 3.0);
}

// The order matters: leaving the winding page evaluates the performance, which the results page
// then shows. The keys must cover both pages: two Enters for up to four secondaries, three above
// that, when the winding page takes two screens.
void runBothPages(PageRun& run) {
    runWindingSpecification(run.dialogue);
    runResults(run.dialogue);
}

TEST(WindingSpecificationPage, WorkedDesignOnOnePage) {
    DesignRecord record = workedDesign();
    PageRun run(record, "\n");
    runWindingSpecification(run.dialogue);
    ASSERT_EQ(run.frontend.shots.size(), 1u);
    const Screen& page = *run.frontend.shots[0];

    EXPECT_EQ(pageRow(page, 1), placed({{28, "Navijeci predpis trafa"}}));
    EXPECT_EQ(pageRow(page, 4), placed({{19, "U [V]         I [A]       n [zav]       d [mm]"}}));
    // Row 6 holds the primary winding and each secondary follows one row lower. The pieces carry
    // the padding of their number fields, so the check covers the alignment of the figures as well
    // as their values.
    EXPECT_EQ(
        pageRow(page, 6),
        placed({{12, " 0 "}, {17, "  230.0"}, {30, "   0.082"}, {46, " 1985"}, {58, " 0.170"}}));
    EXPECT_EQ(
        pageRow(page, 7),
        placed({{12, " 1 "}, {17, "   12.0"}, {30, "   1.000"}, {46, "  118"}, {58, " 0.600"}}));
    EXPECT_EQ(pageRow(page, 11), placed({{31, " Proklady vinuti "}}));
    EXPECT_EQ(pageRow(page, 14), placed({{17, "Vrstev   Pocet prokladu           Material"}}));
    // The interlayers lie between layers, so their number is one less than that of the layers: 17
    // for the 18 layers here and 3 for the 4 layers of the secondary.
    EXPECT_EQ(
        pageRow(page, 16),
        placed({{12, " 0 "}, {18, " 18"}, {29, " 17"}, {33, "x"}, {42, " papir K30 CSN 502612"}}));
    EXPECT_EQ(
        pageRow(page, 17),
        placed(
            {{12, " 1 "}, {18, "  4"}, {29, "  3"}, {33, "x"}, {42, " lepenka 0,1mm CSN 503178"}}));
    EXPECT_EQ(pageRow(page, 18), "");
    EXPECT_EQ(pageRow(page, 19), placed({{15, "Proklady mezi vinutimi :"}}));
    EXPECT_EQ(pageRow(page, 20), placed({{15, "2x lakovana tkanina 0,1mm CSN 502612"}}));
    EXPECT_EQ(pageRow(page, 29), placed({{28, "Dale klavesou <RETURN>"}}));

    // The position is given as row, then column, from 1. The winding numbers and the values beside
    // them differ in colour, so a cell of each is checked.
    EXPECT_EQ(page.graphicsAt(6, 12).foreground, 10);
    EXPECT_EQ(page.graphicsAt(6, 17).foreground, 11);
    EXPECT_EQ(page.graphicsAt(4, 19).foreground, 14);
    EXPECT_EQ(page.graphicsAt(11, 31).foreground, 15);
    EXPECT_EQ(page.graphicsAt(29, 28).foreground, 13);

    const std::vector<Rule> rules = {
        box(80, 30, 540, 116),    line(80, 74, 540, 74),    line(113, 74, 113, 116),
        line(220, 30, 220, 116),  line(328, 30, 328, 116),  line(436, 30, 436, 116),
        box(80, 191, 540, 332),   line(80, 232, 540, 232),  line(80, 277, 540, 277),
        line(113, 232, 113, 277), line(190, 191, 190, 277), line(323, 191, 323, 277),
    };
    EXPECT_EQ(pixelDifference(page, rules), "");
    EXPECT_NE(record.copperLoss, 0) << "leaving the page evaluates the performance";
}

TEST(WindingSpecificationPage, DeclinedInterlayersShowNone) {
    DesignRecord record = workedDesign();
    // The interlayers are taken out after the build was accepted, and the page is then drawn from
    // the record as it stands.
    removeInterlayers(record);
    PageRun run(record, "\n");
    showWindingSpecification(run.dialogue);
    const Screen& page = *run.frontend.shots.at(0);
    for (int row : {16, 17}) {
        // Dropping 27 characters starts the comparison at column 28, so the winding numbers and
        // the layer counts are left out and the interlayer columns are what is compared.
        EXPECT_EQ(pageRow(page, row).substr(27),
                  placed({{29, "  0"}, {33, "x"}, {42, "       bez prokladu"}}).substr(27))
            << row;
    }
}

TEST(ResultsPage, WorkedDesignValues) {
    DesignRecord record = workedDesign();
    PageRun run(record, "\n\n");
    runBothPages(run);
    // The first copy is the winding page and the second the results page.
    ASSERT_EQ(run.frontend.shots.size(), 2u);
    const Screen& page = *run.frontend.shots[1];

    EXPECT_EQ(pageRow(page, 1), "");
    EXPECT_EQ(pageRow(page, 2), placed({{12, "Typ jadra EI"}, {41, "EI 20x25"}}));
    // The figures can be checked against each other. 8.629 turns a volt at 230 V make 1984.7, the
    // 1985 turns of the winding page. An output of 12 W with losses of 2.001 W and 1.833 W makes
    // 15.834 W, which gives the efficiency of about 75.78 %.
    const struct {
        int row;
        const char* label;
        const char* value;
        const char* unit;
    } values[] = {
        {3, "Ztratove cislo", "      2.600", "W/kg"},
        {4, "Syceni jadra", "      1.160", "T"},
        {5, "Str.proud.hustota", "      3.500", "A/mm2"},
        {6, "Pocet zav. na 1 V", "      8.629", "zav"},
        {7, "Ztraty v jadru", "      2.001", "W"},
        {8, "Ztraty ve vinuti", "      1.833", "W"},
        {9, "Ucinnost trafa", "     75.783", "%"},
        {10, "Otepleni trafa", "     33.345", "'C"},
        {11, "Proud naprazdno", "      0.020", "A"},
        {12, "Prikon ze site", "     16.000", "W"},
    };
    for (const auto& v : values) {
        EXPECT_EQ(pageRow(page, v.row), placed({{12, v.label}, {36, v.value}, {57, v.unit}}))
            << v.row;
    }
    EXPECT_EQ(page.graphicsAt(3, 1).foreground, 11);
    EXPECT_EQ(page.graphicsAt(3, 36).foreground, 14);
    EXPECT_EQ(page.graphicsAt(3, 57).foreground, 10);

    EXPECT_EQ(pageRow(page, 16),
              placed({{11, "Napeti naprazdno [V]     ss odpor [ohn]    Provozni odpor [ohm]"}}));
    // The primary has a resistance but no no-load voltage and no operating resistance, so dashes
    // stand in their columns.
    EXPECT_EQ(pageRow(page, 18), placed({{7, "0"}, {17, "-"}, {36, "   190.020"}, {61, "-"}}));
    // The secondary falls from 13.833 V without load to 12 V at 1 A. That drop of 1.833 V, divided
    // by 1 A, is the operating resistance of 1.833 ohm in the last column.
    EXPECT_EQ(pageRow(page, 19),
              placed({{6, " 1 "}, {13, "  13.833"}, {36, "     0.907"}, {56, "    1.833"}}));
    EXPECT_EQ(pageRow(page, 20), "");
    // The day and hour come from the default clock of PageRun, so a changed default changes this
    // row and the date in countCases.
    EXPECT_EQ(pageRow(page, 21), placed({{18, "Navrh ukoncen dne   5.03.92  v  10:00  hodin"}}));
    EXPECT_EQ(page.graphicsAt(21, 1).foreground, 15);
    EXPECT_EQ(pageRow(page, 29), placed({{28, "Dale klavesou <RETURN>"}}));

    const std::vector<Rule> rules = {
        box(33, 6, 596, 200),   box(33, 230, 596, 308),   line(33, 265, 596, 265),
        line(65, 265, 65, 308), line(260, 230, 260, 308), line(405, 230, 405, 308),
    };
    EXPECT_EQ(pixelDifference(page, rules), "");
    // The no-load voltage is the rated 12 V plus the winding's voltage drop, held to the stored
    // values and not to the rounded ones on the page.
    EXPECT_DOUBLE_EQ(record.windings[1].noLoadVoltage, 12 + record.windings[1].voltageDrop);
}

// Both pages run twice on one record, so a step that added to a stored value instead of setting it
// anew would show other figures the second time. Copies 0 and 1 are compared with 2 and 3. The
// text rows need their own comparison because the pixels hold no letters.
TEST(ResultsPage, ShownAgainWithTheSameValues) {
    DesignRecord record = workedDesign();
    PageRun run(record, "\n\n\n\n");
    runBothPages(run);
    runBothPages(run);
    const auto& shots = run.frontend.shots;
    ASSERT_EQ(shots.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_EQ(shots[i]->pixels, shots[i + 2]->pixels) << i;
        for (int row = 1; row <= kGraphicsRows; ++row) {
            EXPECT_EQ(pageRow(*shots[i], row), pageRow(*shots[i + 2], row)) << i << " " << row;
        }
    }
}

// Where the rows and rules go for counts that fill more of the pages, one case a snapshot.
struct PageLayout {
    // A row is listed here with the beginning of its text, or with an empty text if it must be
    // blank. Rows that are not listed are not checked.
    std::vector<std::pair<int, std::string>> rows;  // row, its text from column 1
    // Unlike the rows this list must be complete, since any lit pixel outside it is a difference.
    std::vector<Rule> rules;
};

// The count is a double because it may carry a fraction, and the fraction moves the frames.
struct CountCase {
    double count;
    std::vector<PageLayout> pages;  // the winding page(s), then the results
};

// The blank after the number is cut off by placed, so the text ends with the digit and serves as
// the beginning of a longer row.
std::string numberCell(int k) {
    return placed({{12, " " + std::to_string(k) + " "}});
}

// Layouts are listed for whole counts on both sides of the page break, which comes above 4, and
// for a fractional count on either side. Texts that recur in several cases are built once here,
// and the tables' frames come from the helpers below.
std::vector<CountCase> countCases() {
    const std::string prompt = placed({{28, "Dale klavesou <RETURN>"}});
    const std::string title = placed({{31, " Proklady vinuti "}});
    const std::string headings = placed({{17, "Vrstev   Pocet prokladu           Material"}});
    const std::string between = placed({{15, "Proklady mezi vinutimi :"}});
    const std::string cloth = placed({{15, "2x lakovana tkanina 0,1mm CSN 502612"}});
    const std::string date = placed({{18, "Navrh ukoncen dne   5.03.92  v  10:00  hodin"}});
    auto windingTable = [](int bottom) {
        // The lower edge is all that moves with the count N: it lies at 100 + 16 N, one text row
        // of 16 pixels for each secondary. So 4 gives 164, 7 gives 212, and 4.5 gives 172, half a
        // row further down than for 4.
        return std::vector<Rule>{box(80, 30, 540, bottom),   line(80, 74, 540, 74),
                                 line(113, 74, 113, bottom), line(220, 30, 220, bottom),
                                 line(328, 30, 328, bottom), line(436, 30, 436, bottom)};
    };
    auto insulationTable = [](int top, int headingLine, int lastLine, int bottom) {
        // On a page of its own the table starts at 175, and its last line lies at 245 + 16 N, so
        // 325 for 5 secondaries. Below the winding table the top moves down too, to 175 + 16 N,
        // and the last line to 245 + 32 N, so 239 and 373 for 4. In both places the lower edge is
        // 55 pixels below the last line.
        return std::vector<Rule>{
            box(80, top, 540, bottom),         line(80, headingLine, 540, headingLine),
            line(80, lastLine, 540, lastLine), line(113, headingLine, 113, lastLine),
            line(190, top, 190, lastLine),     line(323, top, 323, lastLine)};
    };
    auto resultsTables = [](int bottom) {
        // The upper box and the heading of the lower one stay in place. The lower edge lies at 292
        // + 16 N: 356 for 4 secondaries, 372 for 5 and 332 for 2.5.
        return std::vector<Rule>{box(33, 6, 596, 200),        box(33, 230, 596, bottom),
                                 line(33, 265, 596, 265),     line(65, 265, 65, bottom),
                                 line(260, 230, 260, bottom), line(405, 230, 405, bottom)};
    };
    auto both = [](std::vector<Rule> a, const std::vector<Rule>& b) {
        // The first list is taken by value, so it can be extended and returned without touching
        // the caller's.
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // With whole counts the headings stand three rows below the title, as at 14 and 17 for 4
    // secondaries. With 2.5 they stand four below it, at 12 and 16, so the rows of a fractional
    // count cannot be had by shifting those of a whole one.
    return {
        {4,
         {{{{10, numberCell(4)},
            {14, title},
            {17, headings},
            {19, numberCell(0)},
            {23, numberCell(4)},
            {25, between},
            {26, cloth},
            {29, prompt}},
           both(windingTable(164), insulationTable(239, 280, 373, 428))},
          {{{24, date}, {29, prompt}}, resultsTables(356)}}},
        {5,
         {{{{11, numberCell(5)}, {14, prompt}}, windingTable(180)},
          {{{10, title},
            {13, headings},
            {15, numberCell(0)},
            {20, numberCell(5)},
            {22, between},
            {23, cloth},
            {29, prompt}},
           insulationTable(175, 216, 325, 380)},
          {{{25, date}}, resultsTables(372)}}},
        {7,
         {{{{13, numberCell(7)}, {16, prompt}}, windingTable(212)},
          {{{10, title},
            {13, headings},
            {22, numberCell(7)},
            {24, between},
            {25, cloth},
            {29, prompt}},
           insulationTable(175, 216, 357, 412)},
          {{{25, placed({{6, " 7 "}})}, {27, date}, {29, prompt}}, resultsTables(404)}}},
        // A count of 4.5 is above 4: the insulation table takes a page of its own, while the
        // rows follow the whole part and the frames the count as typed.
        {4.5,
         {{{{10, numberCell(4)}, {11, ""}, {12, ""}, {13, prompt}}, windingTable(172)},
          {{{10, title},
            {13, headings},
            {15, numberCell(0)},
            {19, numberCell(4)},
            {20, ""},
            {21, between},
            {22, cloth},
            {29, prompt}},
           insulationTable(175, 216, 317, 372)},
          {{{22, placed({{6, " 4 "}})}, {23, ""}, {24, date}, {29, prompt}}, resultsTables(364)}}},
        {2.5,
         {{{{8, numberCell(2)},
            {9, ""},
            {12, title},
            {16, headings},
            {18, numberCell(0)},
            {20, numberCell(2)},
            {21, ""},
            {22, between},
            {23, cloth}},
           both(windingTable(140), insulationTable(215, 256, 325, 380))},
          {{{20, placed({{6, " 2 "}})}, {21, ""}, {22, date}}, resultsTables(332)}}},
    };
}

TEST(ResultPages, LayoutFollowsTheSecondaryCount) {
    for (const CountCase& c : countCases()) {
        SCOPED_TRACE("N = " + std::to_string(c.count));
        DesignRecord record = designWithSecondaries(c.count);
        // Three Enters are enough for the longest case. For 4 and 2.5 the pages wait twice and the
        // third key stays unused, so the number of copies shows how many pages there were.
        PageRun run(record, "\n\n\n");
        runBothPages(run);
        // This has to stop the test on a mismatch, because the loop below indexes the copies by
        // the expected page number.
        ASSERT_EQ(run.frontend.shots.size(), c.pages.size());
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE("snapshot " + std::to_string(p + 1));
            const Screen& page = *run.frontend.shots[p];
            for (const auto& [row, text] : c.pages[p].rows) {
                // An empty text: the row holds nothing; otherwise the row starts with it.
                const std::string shown = pageRow(page, row);
                // A filled row is compared over the length of the expected text, which lets a case
                // name a winding's number without its values. For an empty text the whole row is
                // compared, since a comparison of no characters would pass on anything.
                EXPECT_EQ(text.empty() ? shown : shown.substr(0, text.size()), text)
                    << "row " << row;
            }
            EXPECT_EQ(pixelDifference(page, c.pages[p].rules), "");
        }
    }
}

TEST(WindingSpecificationPage, OtherKeysAtThePageBreakChangeNothing) {
    DesignRecord record = designWithSecondaries(5);
    // The letter, Escape and the blank must leave the first page waiting, and the fourth key,
    // Enter, turns it. The last Enter answers the second page, which makes five waits.
    PageRun run(record, "a<Esc> \n\n");
    showWindingSpecification(run.dialogue);
    const auto& shots = run.frontend.shots;
    ASSERT_EQ(shots.size(), 5u);
    // Copies 1 to 3 were taken after a key that does not count. Row 14 holds the prompt for 5
    // secondaries, so it must still be there unchanged.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(shots[i]->pixels, shots[0]->pixels);
        EXPECT_EQ(pageRow(*shots[i], 14), pageRow(*shots[0], 14));
    }
    // The last copy is the insulation table's own page, recognised by its title on row 10.
    EXPECT_EQ(pageRow(*shots[4], 10), placed({{31, " Proklady vinuti "}}));
}

}  // namespace
}  // namespace trafo
