// The change between two presented screens, as the bytes of one binary WebSocket message that
// the page applies to its copy of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace trafo {

// Message layout (numbers little-endian):
//   byte 0   kind: 1 text screen, 2 graphics page
//   byte 1   flags: bit 0 whole screen (the page forgets what it had), bit 1 cursor visible
//   byte 2,3 cursor row, cursor column
//   text screen:   u16 runs; a run is u16 first cell, u16 cells, then character and attribute
//                  of each cell
//   graphics page: u16 rows; a row is u16 y, u16 runs, then per run u16 (colour << 12 | length)
inline constexpr std::uint8_t kFrameText = 1;
inline constexpr std::uint8_t kFrameGraphics = 2;
inline constexpr std::uint8_t kFrameWhole = 0x01;
inline constexpr std::uint8_t kFrameCursorVisible = 0x02;

class FrameEncoder {
  public:
    // The graphics page is sent as it shows, its text drawn with the glyphs; without glyphs,
    // its drawn pixels only.
    explicit FrameEncoder(const GlyphTable* glyphs = nullptr);

    // The change since the screen last encoded; empty when nothing changed at all.
    std::vector<std::uint8_t> encode(const Screen& screen);

  private:
    // What the page last got: its text, or its pixels as they show. The pixels are held
    // only while the page shows the graphics page, so a session on a text screen keeps
    // no copy of it.
    const GlyphTable* glyphs_;
    bool hasLast_ = false;
    ScreenMode lastMode_ = ScreenMode::TextScreen;
    int lastCursorRow_ = 0;
    int lastCursorColumn_ = 0;
    bool lastCursorVisible_ = false;
    std::array<TextCell, kColumns * kTextRows> lastText_{};
    std::vector<std::uint8_t> lastPixels_;
    std::vector<std::uint8_t> shownPixels_;  // the page being encoded, while it is encoded
};

// Applies a message to a screen model: the page's own work, done here for the tests.
// Returns false for a message that is not well formed.
bool applyFrame(const std::vector<std::uint8_t>& frame, Screen& screen);

}  // namespace trafo
