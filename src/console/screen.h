// The model of what the console shows: the 80x25 text screen and the 640x480 graphics page.
#pragma once

#include <array>
#include <cstdint>

namespace trafo {

enum class ScreenMode { TextScreen, GraphicsPage };

inline constexpr int kColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kGraphicsRows = 30;
inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 480;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

// Attribute byte of a text-screen cell: blink 0x80, background * 16, foreground.
struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
};

// A cell of the graphics page's text layer. `hasText` tells that text was written into the
// cell since the page was last cleared. Writing text blanks the cell's pixels; its glyph is
// the renderer's to draw (see shownPixel), and rules drawn later change only the pixels.
struct GraphicsCell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 0;
    bool hasText = false;
};

using Glyph = std::array<std::uint8_t, kCellHeight>;  // one byte a pixel row, bit 7 leftmost
using GlyphTable = std::array<Glyph, 256>;            // indexed by code page 437 code

struct Screen {
    ScreenMode mode = ScreenMode::TextScreen;
    std::array<TextCell, kColumns * kTextRows> text{};
    std::array<GraphicsCell, kColumns * kGraphicsRows> graphicsText{};
    std::array<std::uint8_t, kPageWidth * kPageHeight> pixels{};
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;

    int rows() const { return mode == ScreenMode::TextScreen ? kTextRows : kGraphicsRows; }
    TextCell& textAt(int row, int column) { return text[(row - 1) * kColumns + (column - 1)]; }
    const TextCell& textAt(int row, int column) const {
        return text[(row - 1) * kColumns + (column - 1)];
    }
    GraphicsCell& graphicsAt(int row, int column) {
        return graphicsText[(row - 1) * kColumns + (column - 1)];
    }
    const GraphicsCell& graphicsAt(int row, int column) const {
        return graphicsText[(row - 1) * kColumns + (column - 1)];
    }
    std::uint8_t& pixel(int x, int y) { return pixels[y * kPageWidth + x]; }
    std::uint8_t pixel(int x, int y) const { return pixels[y * kPageWidth + x]; }
};

// The colour the graphics page shows at (x, y) with the given glyphs: what was drawn there, or
// else the lit pixel of the glyph written into the cell, in the text's colour. The program
// draws its rules in colour 15, so a rule drawn over text stays on top of it.
inline std::uint8_t shownPixel(const Screen& screen, const GlyphTable& glyphs, int x, int y) {
    const std::uint8_t drawn = screen.pixel(x, y);
    if (drawn != 0) return drawn;
    const GraphicsCell& cell = screen.graphicsAt(y / kCellHeight + 1, x / kCellWidth + 1);
    if (!cell.hasText) return 0;
    const bool lit = (glyphs[cell.character][y % kCellHeight] & (0x80 >> (x % kCellWidth))) != 0;
    return lit ? cell.foreground : 0;
}

}  // namespace trafo
