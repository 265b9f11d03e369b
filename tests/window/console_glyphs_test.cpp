// The code page 437 glyph table, from fixture fonts and from the installed console font.
#include "frontends/window/console_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "psf_fixture.h"

namespace trafo {
namespace {

bool blank(const Glyph& g) {
    return std::all_of(g.begin(), g.end(), [](std::uint8_t b) { return b == 0; });
}

TEST(ConsoleGlyphs, LooksCodesUpThroughUnicode) {
    // Fixture glyph g stands for U+0041 + g; glyph 1 also for U+263A, code page 437's code 1.
    const std::vector<PsfFont> fonts = {parsePsf(test::psf1Font())};
    const GlyphTable table = glyphTableFromFonts(fonts);
    EXPECT_EQ(table['B'][0], test::fixtureRow(1, 0));
    EXPECT_EQ(table['Z'][15], test::fixtureRow('Z' - 'A', 15));
    EXPECT_EQ(table[1], table['B']);
    // No replacement glyph in the fixture: characters it lacks stay blank.
    EXPECT_TRUE(blank(table['0']));
    EXPECT_TRUE(blank(table[0xC4]));
}

TEST(ConsoleGlyphs, EarlierFontsWinLaterOnesFillGaps) {
    const std::uint8_t salt = 0x5A;
    // The first font: A, B, C and U+2500 (code 0xC4); the second: A to ... and U+263A.
    const std::vector<PsfFont> fonts = {parsePsf(test::psf2Font(3, 8, 16, salt)),
                                        parsePsf(test::psf1Font())};
    const GlyphTable table = glyphTableFromFonts(fonts);
    EXPECT_EQ(table['A'][3], test::fixtureRow(0, 3) ^ salt);
    EXPECT_EQ(table[0xC4][3], test::fixtureRow(0, 3) ^ salt);
    EXPECT_EQ(table['D'][3], test::fixtureRow(3, 3));
    EXPECT_EQ(table[1][3], test::fixtureRow(1, 3));
}

TEST(ConsoleGlyphs, RefusesGlyphsOtherThan8x16) {
    for (const auto& font : {test::psf2Font(4, 8, 14), test::psf2Font(4, 9, 16)}) {
        const std::vector<PsfFont> fonts = {parsePsf(test::psf1Font()), parsePsf(font)};
        EXPECT_THROW(glyphTableFromFonts(fonts), PsfError);
    }
}

TEST(ConsoleGlyphs, MissingFontSaysWhichFileAndPackage) {
    try {
        loadConsoleGlyphs({kConsoleFontPaths[0], "/nonexistent/Uni2-VGA16.psf.gz"});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("/nonexistent/Uni2-VGA16.psf.gz"), std::string::npos) << message;
        EXPECT_NE(message.find("console-setup-linux"), std::string::npos) << message;
    }
}

class InstalledFont : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { table_ = new GlyphTable(loadConsoleGlyphs()); }
    static void TearDownTestSuite() { delete table_; }
    static const GlyphTable& table() { return *table_; }
    static GlyphTable* table_;
};
GlyphTable* InstalledFont::table_ = nullptr;

TEST_F(InstalledFont, EveryVisibleCodeHasAGlyphOfItsOwn) {
    // A character missing from the fonts would show the replacement glyph, the same for all.
    std::set<Glyph> seen;
    for (int code = 1; code < 256; ++code) {
        if (code == ' ' || code == 0xFF) continue;  // the blank and the no-break space
        EXPECT_FALSE(blank(table()[code])) << "code " << code;
        EXPECT_TRUE(seen.insert(table()[code]).second) << "code " << code << " shown twice";
    }
    EXPECT_TRUE(blank(table()[0]));
    EXPECT_TRUE(blank(table()[' ']));
}

TEST_F(InstalledFont, BoxDrawingGlyphsReachTheCellEdges) {
    const Glyph& full = table()[0xDB];  // full block
    EXPECT_TRUE(std::all_of(full.begin(), full.end(), [](std::uint8_t b) { return b == 0xFF; }));
    const Glyph& horizontal = table()[0xC4];
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0xFF), 1);
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0x00), 15);
    const Glyph& vertical = table()[0xB3];
    EXPECT_TRUE(std::all_of(vertical.begin(), vertical.end(),
                            [&](std::uint8_t b) { return b == vertical[0] && b != 0; }));
    // Distinct glyphs for letters that a wrong map would mix up.
    EXPECT_NE(table()['A'], table()['a']);
    EXPECT_NE(table()[0x80], table()['C']);
}

}  // namespace
}  // namespace trafo
