// The terminal cells of a screen model.
#include "frontends/terminal/terminal_cells.h"

#include "console/cp437.h"
#include "frontends/terminal/box_drawing.h"

namespace trafo {

namespace {

// Turns a screen model into a fixed grid of terminal cells and finds what differs between two such
// grids. terminalCellsOf starts from default cells and picks one of two fillers by screen mode;
// changedSpans then reduces two grids to runs of changed cells. The model counts rows and columns
// from 1, the grid and the spans from 0, hence the subtractions in the index.
void textScreenCells(const Screen& screen, TerminalCells& cells) {
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const TextCell& cell = screen.textAt(row, column);
            // Bits 0 to 3 are the foreground, 4 to 6 the background, 7 the blink: 0x9E gives 14, 1
            // and true.
            cells[(row - 1) * kColumns + column - 1] = TerminalCell{
                cp437ToUnicode(cell.character), static_cast<std::uint8_t>(cell.attribute & 0x0F),
                static_cast<std::uint8_t>((cell.attribute >> 4) & 0x07),
                (cell.attribute & 0x80) != 0};
        }
    }
}

void graphicsPageCells(const Screen& screen, TerminalCells& cells) {
    const RuleMask rules(screen);
    for (int row = 1; row <= kGraphicsRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const GraphicsCell& cell = screen.graphicsAt(row, column);
            TerminalCell& shown = cells[(row - 1) * kColumns + column - 1];
            shown = TerminalCell{U' ', 15, 0, false};
            // Visible text wins over ruled lines: a box character is tried only where the cell has
            // no text or its character shows blank.
            if (cell.hasText && !showsBlank(cell.character)) {
                shown.character = cp437ToUnicode(cell.character);
                shown.foreground = cell.foreground;
            } else if (const auto box = boxCharacter(boxArmsOf(rules, row, column))) {
                shown.character = *box;
                shown.foreground = static_cast<std::uint8_t>(rules.colourIn(row, column));
            }
        }
    }
}

}  // namespace

TerminalCells terminalCellsOf(const Screen& screen) {
    TerminalCells cells{};
    if (screen.mode == ScreenMode::TextScreen) {
        textScreenCells(screen, cells);
    } else {
        graphicsPageCells(screen, cells);
    }
    return cells;
}

std::vector<CellSpan> changedSpans(const TerminalCells& before, const TerminalCells& after) {
    std::vector<CellSpan> spans;
    for (int row = 0; row < kGraphicsRows; ++row) {
        int column = 0;
        while (column < kColumns) {
            const int at = row * kColumns + column;
            if (before[at] == after[at]) {
                ++column;
                continue;
            }
            // Changes in columns 3, 4 and 7 give the spans {row, 3, 2} and {row, 7, 1}; a run ends
            // with its row at the latest.
            int end = column + 1;
            while (end < kColumns &&
                   !(before[row * kColumns + end] == after[row * kColumns + end])) {
                ++end;
            }
            spans.push_back({row, column, end - column});
            column = end;
        }
    }
    return spans;
}

}  // namespace trafo
