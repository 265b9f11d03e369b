// The cells shown for the text screen and the graphics page, and the runs that changed.
#include "frontends/terminal/terminal_cells.h"

#include <gtest/gtest.h>

#include "page_drawing.h"

namespace trafo {
namespace {

TEST(TerminalCells, TextScreenCellsCarryColoursBlinkAndUnicode) {
    auto screen = std::make_unique<Screen>();
    screen->textAt(1, 1) = TextCell{'A', 0x4F};   // bright white on red
    screen->textAt(2, 3) = TextCell{0xC9, 0xDE};  // blinking yellow on magenta, ╔
    screen->textAt(25, 80) = TextCell{0, 0x07};
    const TerminalCells cells = terminalCellsOf(*screen);
    EXPECT_EQ(cells[0], (TerminalCell{U'A', 15, 4, false}));
    EXPECT_EQ(cells[kColumns + 2], (TerminalCell{U'╔', 14, 5, true}));
    EXPECT_EQ(cells[24 * kColumns + 79], (TerminalCell{U' ', 7, 0, false}));
    // Below the 25 rows the terminal keeps its own colours.
    EXPECT_EQ(cells[25 * kColumns], TerminalCell{});
}

TEST(TerminalCells, GraphicsTextShowsInItsColourRulesInTheirs) {
    auto page = testing::graphicsPage();
    testing::text(*page, 3, 5, "Hi", 14);
    testing::rule(*page, 0, 8, 639, 8, 12);
    const TerminalCells cells = terminalCellsOf(*page);
    EXPECT_EQ(cells[2 * kColumns + 4], (TerminalCell{U'H', 14, 0, false}));
    EXPECT_EQ(cells[0], (TerminalCell{U'─', 12, 0, false}));
    EXPECT_EQ(cells[kColumns], (TerminalCell{U' ', 15, 0, false}));
}

TEST(TerminalCells, ChangedSpansJoinNeighboursAndKeepRowsApart) {
    TerminalCells before{};
    TerminalCells after{};
    EXPECT_TRUE(changedSpans(before, after).empty());
    for (const int at : {3, 4, 5, 7, 79, 80, 2399}) after[at].character = U'x';
    after[10].blink = true;
    EXPECT_EQ(changedSpans(before, after),
              (std::vector<CellSpan>{
                  {0, 3, 3}, {0, 7, 1}, {0, 10, 1}, {0, 79, 1}, {1, 0, 1}, {29, 79, 1}}));
}

}  // namespace
}  // namespace trafo
