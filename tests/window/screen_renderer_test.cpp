// The window's renderer on known screens: glyph cells, the palette, blinking, the cursor,
// rules on the graphics page and text written over them.
#include "frontends/window/screen_renderer.h"

#include <gtest/gtest.h>

#include "frontends/window/console_glyphs.h"
#include "test_console.h"

namespace trafo {
namespace {

// Renders screens with renderScreen and checks the pixels, whole cells through expectCell and
// single points for colours and rules. The glyph table is loaded from the installed console font
// once for the suite and shared through glyphs_, while each test gets a fresh Screen. The text
// tests fill that screen directly; the graphics page tests draw through a TestConsole and render
// its screen instead.
class Renderer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { glyphs_ = new GlyphTable(loadConsoleGlyphs()); }
    static void TearDownTestSuite() { delete glyphs_; }
    static const GlyphTable& glyphs() { return *glyphs_; }
    static GlyphTable* glyphs_;

    Screen screen;  // text screen of blanks in 7 on 0
};
GlyphTable* Renderer::glyphs_ = nullptr;

// Compares one 8x16 cell with the glyph drawn in `foreground` on `background`.
void expectCell(const RgbImage& image, int row, int column, const Glyph& glyph, Rgb foreground,
                Rgb background) {
    // Rows and columns count from 1, pixels from 0: row 3, column 5 starts at x = 32, y = 32.
    for (int line = 0; line < kCellHeight; ++line) {
        for (int bit = 0; bit < kCellWidth; ++bit) {
            const int x = (column - 1) * kCellWidth + bit;
            const int y = (row - 1) * kCellHeight + line;
            // The top bit of a glyph byte is the leftmost pixel.
            const Rgb expected = (glyph[line] & (0x80 >> bit)) ? foreground : background;
            // A failed ASSERT leaves only this helper, so one bad cell reports one pixel and the
            // calling test goes on.
            ASSERT_EQ(image.at(x, y), expected) << "pixel " << x << "," << y;
        }
    }
}

constexpr Rgb kBlue{0x00, 0x00, 0xAA};
constexpr Rgb kYellow{0xFF, 0xFF, 0x55};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kGrey{0xAA, 0xAA, 0xAA};

TEST_F(Renderer, TextScreenGlyphCellInItsColours) {
    // The low four bits are the foreground, 14, and the next three the background, 1.
    screen.textAt(3, 5) = TextCell{'A', 0x1E};  // yellow on blue
    const RgbImage image = renderScreen(screen, glyphs());
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    expectCell(image, 3, 5, glyphs()['A'], kYellow, kBlue);
    expectCell(image, 3, 6, glyphs()[' '], kGrey, kBlack);
    // The last cell, whose lower right pixel is 639,399, shows that the screen is drawn to its
    // edges.
    expectCell(image, 25, 80, glyphs()[' '], kGrey, kBlack);
}

TEST_F(Renderer, PaletteColoursOfForegroundAndBackground) {
    const Rgb expected[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    for (int colour = 0; colour < 16; ++colour) {
        // Code 0xDB fills its cell with foreground and a blank shows background alone, so one
        // pixel inside each cell is enough to read the colour.
        screen.textAt(1, colour + 1) = TextCell{0xDB, static_cast<std::uint8_t>(colour)};
        // The background has three bits, as the top bit of the attribute means blinking; colours 8
        // to 15 therefore repeat 0 to 7.
        screen.textAt(2, colour + 1) = TextCell{' ', static_cast<std::uint8_t>((colour & 7) << 4)};
    }
    const RgbImage image = renderScreen(screen, glyphs());
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(image.at(colour * 8 + 3, 7), expected[colour]) << "foreground " << colour;
        EXPECT_EQ(image.at(colour * 8 + 3, 16 + 7), expected[colour & 7])
            << "background " << colour;
    }
}

TEST_F(Renderer, BlinkingGlyphHidesInTheOffPhase) {
    screen.textAt(10, 40) = TextCell{'X', 0x80 | 0x40 | 0x0E};  // blinking yellow on red
    const Rgb red{0xAA, 0x00, 0x00};
    // The first flag is the blink phase of the text, the second that of the cursor.
    expectCell(renderScreen(screen, glyphs(), {true, true}), 10, 40, glyphs()['X'], kYellow, red);
    // In the off phase the background stays and only the glyph goes, so the whole cell is red.
    expectCell(renderScreen(screen, glyphs(), {false, true}), 10, 40, glyphs()[' '], red, red);
}

TEST_F(Renderer, CursorIsAnUnderlineInTheCellForeground) {
    screen.textAt(12, 20) = TextCell{' ', 0x1E};
    screen.cursorRow = 12;
    screen.cursorColumn = 20;
    Glyph underline{};
    // Sets just the first and last cursor lines; a line between the two would be expected blank.
    underline[kCursorFirstLine] = underline[kCursorLastLine] = 0xFF;

    screen.cursorVisible = true;
    expectCell(renderScreen(screen, glyphs(), {true, true}), 12, 20, underline, kYellow, kBlue);
    expectCell(renderScreen(screen, glyphs(), {true, false}), 12, 20, Glyph{}, kYellow, kBlue);
    screen.cursorVisible = false;
    // An invisible cursor stays hidden even in its on phase.
    expectCell(renderScreen(screen, glyphs(), {true, true}), 12, 20, Glyph{}, kYellow, kBlue);
}

TEST_F(Renderer, RuleOverBlankCellsOnTheGraphicsPage) {
    test::TestConsole t;
    t.console.setGraphicsPage();
    // Both end points belong to the line, so 0 to 639 covers the full width.
    t.console.drawLine(0, 40, 639, 40, 15);
    t.console.drawLine(100, 0, 100, 479, 15);
    const RgbImage image = renderScreen(t.console.screen(), glyphs());
    ASSERT_EQ(image.height, 480);
    for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(image.at(x, 40), kWhite) << x;
        // The line just above the rule is black except where the vertical rule crosses it at x =
        // 100.
        ASSERT_EQ(image.at(x, 39), x == 100 ? kWhite : kBlack) << x;
    }
    for (int y = 0; y < 480; ++y) ASSERT_EQ(image.at(100, y), kWhite) << y;
}

TEST_F(Renderer, TextWrittenOverARuleBlanksItInsideTheCell) {
    test::TestConsole t;
    t.console.setGraphicsPage();
    t.console.drawLine(0, 40, 639, 40, 15);  // crosses text row 3 at its line 8
    // The cell covers x 72 to 79 and y 32 to 47, so the pixels checked beside it are 71 and 80.
    t.console.moveCursor(3, 10);
    t.console.setColour(14);
    t.console.printText("A");
    const RgbImage image = renderScreen(t.console.screen(), glyphs());
    expectCell(image, 3, 10, glyphs()['A'], kYellow, kBlack);
    EXPECT_EQ(image.at(9 * 8 - 1, 40), kWhite);  // the rule goes on either side of the cell
    EXPECT_EQ(image.at(10 * 8, 40), kWhite);
}

}  // namespace
}  // namespace trafo
