// Reading rows of the screen model in tests: the characters of the current mode's cells, a
// graphics page cell without text read as a blank.
#pragma once

#include <string>

#include "console/screen.h"

namespace trafo::testing {

// Row r, all 80 cells, as code page 437 bytes.
inline std::string screenRow(const Screen& screen, int row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) {
        if (screen.mode == ScreenMode::TextScreen) {
            text += static_cast<char>(screen.textAt(row, column).character);
        } else {
            const GraphicsCell& cell = screen.graphicsAt(row, column);
            text += cell.hasText ? static_cast<char>(cell.character) : ' ';
        }
    }
    return text;
}

// The text without its trailing blanks.
inline std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace trafo::testing
