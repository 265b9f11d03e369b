// The winding sheet's content for the worked design, without drawing it: the table's rows and
// heading, the materials, the check of the layers against the turns and the window's bands.
#include "render/sheet_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../design/design_fixture.h"
#include "design/layer_plan.h"
#include "design/winding_build.h"
#include "english_texts.h"

namespace trafo::render {
namespace {

const ::testing::Environment* const kEnglish =
    ::testing::AddGlobalTestEnvironment(new testing::EnglishTexts);

DesignRecord finished(DesignRecord record, bool interlayers = true) {
    computeLayers(record);
    if (!interlayers) removeInterlayers(record);
    EXPECT_TRUE(checkWindow(record));
    computeHeightReserve(record);
    return record;
}

SheetModel workedSheet() {
    const DesignRecord record = finished(testing::workedDesign());
    return windingSheetModel(record, layerPlan(record), "trafo EI 20x25 230 V");
}

// Where each word of a line ends.
std::vector<std::size_t> wordEnds(const std::string& line) {
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] != ' ' && (at + 1 == line.size() || line[at + 1] == ' ')) {
            ends.push_back(at + 1);
        }
    }
    return ends;
}

// A core of another catalogue is named with it, and its bobbin gets a line; the stored
// catalogue's cores have neither.
TEST(SheetModel, TheCatalogueAndTheBobbinOfACore) {
    EXPECT_EQ(workedSheet().bobbinLine, "");
    DesignRecord record = testing::workedDesign();
    record.core.name = "EI 54/27";
    record.core.catalogue = "ei-scrapless";
    record.core.bobbin = Bobbin{"EI 54/27 standard", 1.4, 2.8, 21.4, 7.6};
    record = finished(record);
    const SheetModel sheet = windingSheetModel(record, layerPlan(record), "trafo EI 54/27 230 V");
    EXPECT_EQ(sheet.coreLine.substr(0, 44), "Core EI 54/27 (catalogue ei-scrapless): wind");
    EXPECT_EQ(sheet.bobbinLine,
              "Bobbin EI 54/27 standard: wall 1.40 mm, flanges 2.80 mm; the window above is its "
              "winding space");
}

// The sheet names the rule its layers were counted by; the 1992 rule unless told otherwise.
TEST(SheetModel, TheRuleTheLayersWereCountedBy) {
    const DesignRecord record = finished(testing::workedDesign());
    const std::string dialogue = workedSheet().layerRuleLine;
    EXPECT_EQ(windingSheetModel(record, layerPlan(record), "", {.rule = LayerRule::Rule1992})
                  .layerRuleLine,
              dialogue);
    EXPECT_NE(dialogue.find("1992 rule"), std::string::npos) << dialogue;
    const std::string strict =
        windingSheetModel(record, layerPlan(record), "", {.rule = LayerRule::Strict}).layerRuleLine;
    EXPECT_NE(strict.find("strictly"), std::string::npos) << strict;
    EXPECT_EQ(strict.find("1992"), std::string::npos) << strict;
}

TEST(SheetModel, RowsOfTheWorkedDesignFromTheCoreOutwards) {
    const SheetModel sheet = workedSheet();
    EXPECT_EQ(sheet.documentTitle, "Winding sheet: trafo EI 20x25 230 V");
    EXPECT_EQ(sheet.coreLine.substr(0, 30), "Core EI 20x25: window 22.0 mm ");
    ASSERT_EQ(sheet.windings.size(), 2u);
    EXPECT_EQ(sheet.windings[0].winding, 0);
    EXPECT_EQ(sheet.windings[0].row,
              "0 primary       230.0   0.082   1985  0.170  0.200    110    115     18     17"
              "       270.8    50.1");
    EXPECT_EQ(sheet.windings[1].row,
              "1 secondary      12.0   1.000    118  0.600  0.660     33     19      4      3"
              "        16.1    37.1");
    EXPECT_EQ(sheet.windings[0].interlayers, "interlayers: 17 x 0.030 mm paper K30 CSN 502612");
    EXPECT_EQ(sheet.windings[1].interlayers, "interlayers: 3 x 0.100 mm pressbd 0.1mm CSN 503178");
    // The insulation is wound between two windings: over the primary, not over the outermost.
    EXPECT_EQ(sheet.windings[0].insulation,
              "   then between windings: 2x varnished cloth 0.1mm CSN 502612 (0.2 mm)");
    EXPECT_EQ(sheet.windings[1].insulation, "");
    EXPECT_EQ(sheet.totals, "Total: wire 286.8 m with spare, copper 87.1 g, iron 0.44 kg");
}

// Each heading of the table ends where the numbers of its column end, and so does each unit.
TEST(SheetModel, ColumnHeadsStandOverTheirColumns) {
    const SheetModel sheet = workedSheet();
    for (const SheetWindingRow& row : sheet.windings) {
        std::vector<std::size_t> values = wordEnds(row.row);
        ASSERT_EQ(values.size(), 13u) << row.row;
        values.erase(values.begin(), values.begin() + 2);  // the winding's number and name
        const std::string& heads = sheet.columnHeads[0];
        for (const std::size_t end : values) {
            ASSERT_LE(end, heads.size()) << heads;
            EXPECT_NE(heads[end - 1], ' ') << heads << "\n" << row.row;
            EXPECT_TRUE(end == heads.size() || heads[end] == ' ') << heads << "\n" << row.row;
        }
        for (const std::size_t end : wordEnds(sheet.columnHeads[1])) {
            EXPECT_NE(std::find(values.begin(), values.end(), end), values.end())
                << sheet.columnHeads[1] << "\n"
                << row.row;
        }
    }
}

TEST(SheetModel, ChecksTheLayersAgainstTheTurns) {
    const SheetModel sheet = workedSheet();
    ASSERT_EQ(sheet.checks.size(), 2u);
    EXPECT_FALSE(sheet.checks[0].covered);
    EXPECT_EQ(sheet.checks[0].text,
              "winding 0: 18 x 110 = 1980 < 1985 turns: NOT covered: 5 turns over the full layers, "
              "to be wound closer");
    EXPECT_TRUE(sheet.checks[1].covered);
    EXPECT_EQ(sheet.checks[1].text, "winding 1: 4 x 33 = 132 >= 118 turns: covered");
}

// The bands fill the window from the centre leg up without a gap; a winding of n layers has
// n - 1 lines between them, inside its band.
TEST(SheetModel, WindowBandsStackUpToTheWindowHeight) {
    const SheetModel sheet = workedSheet();
    const SheetWindow& window = sheet.window;
    ASSERT_EQ(window.bands.size(), 4u);
    std::vector<std::string> labels;
    for (const SheetBand& band : window.bands) labels.push_back(band.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"winding 0 primary: 4.110 mm = 18 x 0.200 + 17 x 0.030",
                                        "insulation: 0.200 mm",
                                        "winding 1 secondary: 2.940 mm = 4 x 0.660 + 3 x 0.100",
                                        "reserve: 1.250 mm (14.7 %)"}));
    EXPECT_EQ(window.bands.front().from, 0);
    for (std::size_t i = 1; i < window.bands.size(); ++i) {
        EXPECT_EQ(window.bands[i].from, window.bands[i - 1].to);
    }
    EXPECT_EQ(window.bands.back().to, window.height);
    EXPECT_LT(window.usableHeight, window.height);
    ASSERT_EQ(window.layerLines.size(), 2u);
    EXPECT_EQ(window.layerLines[0].size(), 17u);
    EXPECT_EQ(window.layerLines[1].size(), 3u);
    for (std::size_t k = 0; k < 2; ++k) {
        const SheetBand& band = window.bands[2 * k];
        // The layers share the band evenly, from its own bottom (above the insulation below).
        const std::vector<double>& lines = window.layerLines[k];
        const double step = (band.to - band.from) / static_cast<double>(lines.size() + 1);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i], band.from + step * static_cast<double>(i + 1), 1e-9) << k;
        }
    }
    EXPECT_EQ(window.heights,
              "build height 7.250 mm = 4.110 + 0.200 + 2.940; usable 7.650 mm (dashed), window "
              "8.500 mm");
    EXPECT_EQ(windowCaption(window, 72 / 25.4 * 4),
              "Window cross-section to scale 4.0 : 1 (width 22.0 mm, height 8.5 mm)");
}

// In the words of the dialogue's winding page in each language.
TEST(SheetModel, WindingsWithoutInterlayersNameNone) {
    const DesignRecord record = finished(testing::workedDesign(), false);
    struct Case {
        const char* language;
        const char* interlayers;
    };
    for (const Case& c : {Case{"cs", "proklady: bez prokladu"}, Case{"en", "interlayers: none"}}) {
        useLanguage(c.language);
        const SheetModel sheet = windingSheetModel(record, layerPlan(record), "");
        for (const SheetWindingRow& row : sheet.windings) {
            EXPECT_EQ(row.interlayers, c.interlayers) << row.row;
        }
    }
}

// The worked design's materials as the dialogue names them, in each language.
TEST(SheetModel, MaterialsInTheDialoguesWords) {
    const DesignRecord record = finished(testing::workedDesign());
    struct Case {
        const char* language;
        const char* primary;
        const char* secondary;
        const char* between;
    };
    for (const Case& c :
         {Case{"cs", "proklady: 17 x 0.030 mm papir K30 CSN 502612",
               "proklady: 3 x 0.100 mm lepenka 0,1mm CSN 503178",
               "   pak mezi vinutimi: 2x lakovana tkanina 0,1mm CSN 502612 (0.2 mm)"},
          Case{"en", "interlayers: 17 x 0.030 mm paper K30 CSN 502612",
               "interlayers: 3 x 0.100 mm pressbd 0.1mm CSN 503178",
               "   then between windings: 2x varnished cloth 0.1mm CSN 502612 (0.2 mm)"}}) {
        useLanguage(c.language);
        const SheetModel sheet = windingSheetModel(record, layerPlan(record), "");
        ASSERT_EQ(sheet.windings.size(), 2u);
        EXPECT_EQ(sheet.windings[0].interlayers, c.primary);
        EXPECT_EQ(sheet.windings[1].interlayers, c.secondary);
        EXPECT_EQ(sheet.windings[0].insulation, c.between);
    }
}

}  // namespace
}  // namespace trafo::render
