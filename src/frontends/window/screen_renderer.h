// Turns the console model into the RGB pixels the window shows: the text screen as 640x400,
// the graphics page as 640x480.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen.h"
#include "frontends/window/pc_palette.h"

namespace trafo {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top down, 3 bytes a pixel

    RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    void set(int x, int y, Rgb c) {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        rgb[i] = c.r;
        rgb[i + 1] = c.g;
        rgb[i + 2] = c.b;
    }
};

// Where the two blinking things stand. `blinkShown`: blinking characters show their glyph
// (else only their background). `cursorShown`: a visible cursor is drawn now.
struct BlinkPhase {
    bool blinkShown = true;
    bool cursorShown = true;
};

// Cursor scan lines of a 16-line cell: the underline.
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;

// The graphics page's pixels already hold its text; the text screen is drawn from the glyphs.
// The cursor, where `cursorVisible`, is an underline in the cell's foreground (colour 15 on
// the graphics page).
RgbImage renderScreen(const Screen& screen, const GlyphTable& glyphs, BlinkPhase phase = {});

// The screen's pixel height in its mode: 400 or 480.
int renderedHeight(const Screen& screen);

}  // namespace trafo
