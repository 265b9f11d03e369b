// Rules and texts drawn straight into a graphics-page model, for the terminal tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace trafo::testing {

inline std::unique_ptr<Screen> graphicsPage() {
    auto screen = std::make_unique<Screen>();
    screen->mode = ScreenMode::GraphicsPage;
    return screen;
}

// An axis-parallel rule, both end points included.
inline void rule(Screen& screen, int x1, int y1, int x2, int y2, int colour = 15) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) screen.pixel(x, y) = colour;
    }
}

inline void box(Screen& screen, int x1, int y1, int x2, int y2) {
    rule(screen, x1, y1, x2, y1);
    rule(screen, x1, y2, x2, y2);
    rule(screen, x1, y1, x1, y2);
    rule(screen, x2, y1, x2, y2);
}

// Text in the page's text layer at row and column (from 1); its pixels stay black.
inline void text(Screen& screen, int row, int column, std::string_view characters,
                 int colour = 11) {
    for (const char c : characters) {
        GraphicsCell& cell = screen.graphicsAt(row, column++);
        cell = GraphicsCell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(colour), true};
        for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                screen.pixel((column - 2) * kCellWidth + x, (row - 1) * kCellHeight + y) = 0;
            }
        }
    }
}

}  // namespace trafo::testing
