// Rendering of the text screen and the graphics page into RGB pixels.
#include "frontends/window/screen_renderer.h"

namespace trafo {

namespace {

// Paints the console model into an RgbImage. renderScreen sizes the image by the screen mode,
// fills it from text cells or from the graphics page, and draws the cursor last so that it lies
// over the characters. RgbImage::set does no bounds check, so the drawing loops and the test in
// drawCursor must keep coordinates inside the image.
constexpr std::uint8_t kBlinkBit = 0x80;
constexpr int kGraphicsCursorColour = 15;

void drawTextScreen(const Screen& screen, const GlyphTable& glyphs, bool blinkShown,
                    RgbImage& image) {
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const TextCell& cell = screen.textAt(row, column);
            // The attribute holds the foreground in bits 0 to 3, the background in bits 4 to 6 and
            // blinking in bit 7: 0x9E is colour 14 on colour 1, blinking.
            const Rgb background = pcColour((cell.attribute >> 4) & 0x07);
            const bool glyphHidden = (cell.attribute & kBlinkBit) && !blinkShown;
            const Rgb foreground = glyphHidden ? background : pcColour(cell.attribute & 0x0F);
            const Glyph& glyph = glyphs[cell.character];
            // Rows and columns count from 1, pixels from 0: with cells 8 pixels wide, column 3
            // starts at x = 16.
            const int x0 = (column - 1) * kCellWidth;
            const int y0 = (row - 1) * kCellHeight;
            for (int line = 0; line < kCellHeight; ++line) {
                for (int bit = 0; bit < kCellWidth; ++bit) {
                    // Bit 7 is the leftmost pixel, so a glyph line of 0x18 sets pixels 3 and 4.
                    const bool set = glyph[line] & (0x80 >> bit);
                    image.set(x0 + bit, y0 + line, set ? foreground : background);
                }
            }
        }
    }
}

void drawGraphicsPage(const Screen& screen, const GlyphTable& glyphs, RgbImage& image) {
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
            image.set(x, y, pcColour(shownPixel(screen, glyphs, x, y)));
        }
    }
}

void drawCursor(const Screen& screen, RgbImage& image) {
    // A cursor outside the screen is simply not drawn; without this test textAt and set would be
    // given positions that do not exist.
    if (screen.cursorRow < 1 || screen.cursorRow > screen.rows() || screen.cursorColumn < 1 ||
        screen.cursorColumn > kColumns) {
        return;
    }
    const Rgb colour =
        screen.mode == ScreenMode::TextScreen
            ? pcColour(screen.textAt(screen.cursorRow, screen.cursorColumn).attribute & 0x0F)
            : pcColour(kGraphicsCursorColour);
    const int x0 = (screen.cursorColumn - 1) * kCellWidth;
    const int y0 = (screen.cursorRow - 1) * kCellHeight;
    for (int line = kCursorFirstLine; line <= kCursorLastLine; ++line) {
        for (int bit = 0; bit < kCellWidth; ++bit) image.set(x0 + bit, y0 + line, colour);
    }
}

}  // namespace

int renderedHeight(const Screen& screen) {
    return screen.mode == ScreenMode::TextScreen ? kTextRows * kCellHeight : kPageHeight;
}

RgbImage renderScreen(const Screen& screen, const GlyphTable& glyphs, BlinkPhase phase) {
    RgbImage image(kPageWidth, renderedHeight(screen));
    if (screen.mode == ScreenMode::TextScreen) {
        drawTextScreen(screen, glyphs, phase.blinkShown, image);
    } else {
        drawGraphicsPage(screen, glyphs, image);
    }
    if (screen.cursorVisible && phase.cursorShown) drawCursor(screen, image);
    return image;
}

}  // namespace trafo
