// What each terminal cell shows for a screen model, and which cells changed between two.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace trafo {

// A colour number 0..15, or the terminal's own colours for cells below a shorter screen.
inline constexpr std::uint8_t kTerminalDefault = 255;

struct TerminalCell {
    char32_t character = U' ';
    std::uint8_t foreground = kTerminalDefault;
    std::uint8_t background = kTerminalDefault;
    bool blink = false;
    bool operator==(const TerminalCell&) const = default;
};

// Always 80x30: the text screen leaves the last five rows to the terminal's own colours.
using TerminalCells = std::array<TerminalCell, kColumns * kGraphicsRows>;

TerminalCells terminalCellsOf(const Screen& screen);

// A run of changed cells on one row (row and column from 0).
struct CellSpan {
    int row;
    int column;
    int length;
    bool operator==(const CellSpan&) const = default;
};

std::vector<CellSpan> changedSpans(const TerminalCells& before, const TerminalCells& after);

}  // namespace trafo
