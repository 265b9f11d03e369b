// The box-drawing characters that the rules of the menu and the result pages form.
#include "frontends/terminal/box_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "frontends/terminal/terminal_cells.h"
#include "page_drawing.h"

namespace trafo {
namespace {

using testing::box;
using testing::graphicsPage;
using testing::rule;
using testing::text;
using Rows = std::vector<std::string>;

// The rows first..last of the page as the terminal shows them, trailing blanks removed.
Rows shownRows(const Screen& screen, int first, int last) {
    // The cell array runs row by row with rows from 1 and columns from 0, so row 10, column index
    // 26 is cell 9 * 80 + 26 = 746.
    const TerminalCells cells = terminalCellsOf(screen);
    Rows rows;
    for (int row = first; row <= last; ++row) {
        std::string line;
        for (int column = 0; column < kColumns; ++column) {
            appendUtf8(line, cells[(row - 1) * kColumns + column].character);
        }
        // For a row of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole line is erased and the row compares equal to "".
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
    }
    return rows;
}

// A box character takes three bytes in UTF-8, so std::string(count, c), which repeats a single
// char, cannot build these lines.
std::string repeated(const std::string& piece, int count) {
    std::string line;
    for (int i = 0; i < count; ++i) line += piece;
    return line;
}

// The menu's frame: two boxes 4 pixels apart. On the left and at the top both rules lie in
// one cell; on the right and at the bottom they lie in neighbouring cells, and are put into
// the one that holds the middle between them: double on all four sides.
TEST(BoxDrawing, MenuFrameIsDoubleOnFourSides) {
    auto page = graphicsPage();
    // Text goes on the page before the rules: text() blackens the pixels of each cell it writes,
    // and would wipe out rules already drawn there.
    text(*page, 10, 27, "Vysledky      -->   1");
    // With cells of 8 by 16 pixels, the left rules at x 130 and 134 both fall into column index
    // 16, and the top ones at y 105 and 109 both into row 7. The right rules at 465 and 461 fall
    // into columns 58 and 57; their middle, 463, is in 57. The bottom rules at 320 and 316 fall
    // into rows 21 and 20; their middle, 318, is in row 20.
    box(*page, 130, 105, 465, 320);
    box(*page, 134, 109, 461, 316);
    // The corners stand at column indexes 16 and 57, which leaves 57 - 16 - 1 = 40 cells between
    // them.
    const std::string across = repeated("═", 40);
    EXPECT_EQ(shownRows(*page, 6, 10),
              (Rows{"", "                ╔" + across + "╗",
                    "                ║                                        ║",
                    "                ║                                        ║",
                    "                ║         Vysledky      -->   1          ║"}));
    // Row 21 must come out empty although the outer bottom rule at y 320 lies in it, since that
    // rule is already shown as part of the double line in row 20.
    EXPECT_EQ(shownRows(*page, 19, 22),
              (Rows{"                ║                                        ║",
                    "                ╚" + across + "╝", "", ""}));
}

// Where the middle between the two rules lies in the outer cell, the double line is drawn
// there; a single rule a few pixels from another that it does not run beside stays single.
TEST(BoxDrawing, DoubleLineInTheCellOfTheMiddle) {
    auto page = graphicsPage();
    // Here the middle on the right is 464, the first pixel of column index 58, and the one at the
    // bottom is 321, in row 21. Both are the outer rule's cell, so the frame is one column wider
    // and one row lower than in the test before.
    box(*page, 130, 105, 466, 323);
    box(*page, 134, 109, 462, 319);
    // This rule is 4 pixels right of the outer one at x 466, as near as the two rules of a pair,
    // but it starts at y 400 while the boxes end at 323. Nearness alone must not make a double
    // line.
    rule(*page, 470, 400, 470, 460);
    const std::string across = repeated("═", 41);
    EXPECT_EQ(shownRows(*page, 7, 8),
              (Rows{"                ╔" + across + "╗",
                    "                ║                                         ║"}));
    EXPECT_EQ(shownRows(*page, 20, 22),
              (Rows{"                ║                                         ║",
                    "                ╚" + across + "╝", ""}));
    // Row 27 covers y 416 to 431, which the lone rule from 400 to 460 crosses from top to bottom;
    // x 470 lies in column index 58, hence the 58 blanks.
    EXPECT_EQ(shownRows(*page, 27, 27), (Rows{std::string(58, ' ') + "│"}));
}

// Two tables whose heights grow with n, here 1. All their rules stand alone, so every line must be
// single, and each crossing must get the arms that the rules really have there.
TEST(BoxDrawing, WindingPageTablesOfOneSecondary) {
    auto page = graphicsPage();
    const int n = 1;
    text(*page, 4, 19, "U [V]         I [A]       n [zav]       d [mm]", 14);
    // The blanks in this text are written cells too. The rule at x 113 passes through one of them,
    // column index 14, and must still show between "0" and "230.0".
    text(*page, 6, 12, " 0      230.0       0.070         1985         0.170");
    box(*page, 80, 30, 540, 16 * n + 100);
    rule(*page, 80, 74, 540, 74);
    // This rule starts at the line under the headings, y 74, and not at the top of the box, so it
    // meets that line with an arm downwards only: a tee in row 5 where the three longer rules make
    // crosses.
    rule(*page, 113, 74, 113, 16 * n + 100);
    for (const int x : {220, 328, 436}) rule(*page, x, 30, x, 16 * n + 100);
    const int y = 16 * n;
    // With n = 1, y is 16 and the box runs from y 191 to 332, that is from row 12 to row 21.
    box(*page, 80, y + 175, 540, 16 * n + 300 + y);
    rule(*page, 80, y + 216, 540, y + 216);
    rule(*page, 80, 16 * n + 245 + y, 540, 16 * n + 245 + y);
    rule(*page, 113, y + 216, 113, 16 * n + 245 + y);
    // The upright rules stop at the line at y 277, in row 18, so that line shows tees pointing up
    // and the rows below it are undivided.
    for (const int x : {190, 323}) rule(*page, x, y + 175, x, 16 * n + 245 + y);

    EXPECT_EQ(shownRows(*page, 2, 8),
              (Rows{"          ┌────────────────┬─────────────┬────────────┬────────────┐",
                    "          │                │             │            │            │",
                    "          │       U [V]    │    I [A]    │  n [zav]   │   d [mm]   │",
                    "          ├───┬────────────┼─────────────┼────────────┼────────────┤",
                    "          │ 0 │    230.0   │   0.070     │   1985     │   0.170    │",
                    "          │   │            │             │            │            │",
                    "          └───┴────────────┴─────────────┴────────────┴────────────┘"}));
    EXPECT_EQ(shownRows(*page, 12, 21),
              (Rows{"          ┌────────────┬────────────────┬──────────────────────────┐",
                    "          │            │                │                          │",
                    "          │            │                │                          │",
                    "          ├───┬────────┼────────────────┼──────────────────────────┤",
                    "          │   │        │                │                          │",
                    "          │   │        │                │                          │",
                    "          ├───┴────────┴────────────────┴──────────────────────────┤",
                    "          │                                                        │",
                    "          │                                                        │",
                    "          └────────────────────────────────────────────────────────┘"}));
}

// Two separate tables on one page: the first box spans rows 1 to 13 and the second rows 15 to 20,
// with row 14 empty between them.
TEST(BoxDrawing, ResultsPageTableOfOneSecondary) {
    auto page = graphicsPage();
    const int n = 1;
    box(*page, 33, 6, 596, 200);
    box(*page, 33, 230, 596, 16 * n + 292);
    rule(*page, 33, 265, 596, 265);
    rule(*page, 65, 265, 65, 16 * n + 292);
    for (const int x : {260, 405}) rule(*page, x, 230, x, 16 * n + 292);
    const Rows rows = shownRows(*page, 1, 21);
    // The sides at x 33 and 596 fall into column indexes 4 and 74, so 69 cells lie between the
    // corners.
    EXPECT_EQ(rows[0], "    ┌" + repeated("─", 69) + "┐");
    EXPECT_EQ(rows[1], "    │" + std::string(69, ' ') + "│");
    EXPECT_EQ(rows[12], "    └" + repeated("─", 69) + "┘");
    // Index 13 is row 14, because the rows were read from row 1 on; the comparison takes in the
    // empty rows 14 and 21 around the second table.
    EXPECT_EQ(
        Rows(rows.begin() + 13, rows.end()),
        (Rows{"", "    ┌───────────────────────────┬─────────────────┬───────────────────────┐",
              "    │                           │                 │                       │",
              "    ├───┬───────────────────────┼─────────────────┼───────────────────────┤",
              "    │   │                       │                 │                       │",
              "    │   │                       │                 │                       │",
              "    └───┴───────────────────────┴─────────────────┴───────────────────────┘", ""}));
}

TEST(BoxDrawing, RuleThroughWrittenBlanksStaysButTextHidesIt) {
    auto page = graphicsPage();
    text(*page, 2, 1, "          x");
    // The rule at y 20 crosses row 2 over the full width, through the ten written blanks, the x
    // and the 69 cells never written. Only the x may interrupt it: 10 + 1 + 69 = 80 cells.
    rule(*page, 0, 20, 639, 20);
    EXPECT_EQ(shownRows(*page, 2, 2), Rows{repeated("─", 10) + "x" + repeated("─", 69)});
}

// The arms are listed left, right, up, down. No character mixes weights along one line, so the
// heavier of two opposite arms counts for both: double left with single right and single down
// gives ╤. An arm that stands alone is drawn as the full line.
TEST(BoxDrawing, HeavierArmSetsTheLineWhereTheArmsDiffer) {
    struct Case {
        BoxArms arms;
        char32_t shown;
    };
    const Stroke n = Stroke::None, s = Stroke::Single, d = Stroke::Double;
    const Case cases[] = {
        {{s, s, n, n}, U'─'}, {{d, d, n, n}, U'═'}, {{n, s, n, n}, U'─'}, {{n, n, n, d}, U'║'},
        {{n, d, n, d}, U'╔'}, {{d, s, n, s}, U'╤'}, {{n, s, d, s}, U'╟'}, {{s, s, s, s}, U'┼'},
        {{d, d, s, s}, U'╪'}, {{s, n, d, n}, U'╜'}, {{d, n, n, s}, U'╕'},
    };
    // The code point is printed as a number on failure, to tell which case of the table went
    // wrong.
    for (const Case& c : cases) EXPECT_EQ(boxCharacter(c.arms), c.shown) << int(c.shown);
    // A cell without arms yields no character at all, not a blank.
    EXPECT_FALSE(boxCharacter(BoxArms{}).has_value());
}

// The letters are those of the VT100 line-drawing set, which has single lines only, so a double or
// mixed form takes the letter of the single shape: ╔ becomes l, as ┌ would.
TEST(BoxDrawing, AlternateCharacterSetDrawsDoubleFormsAsSingle) {
    EXPECT_EQ(alternateCharacterFor(U'╔'), 'l');
    EXPECT_EQ(alternateCharacterFor(U'┐'), 'k');
    EXPECT_EQ(alternateCharacterFor(U'╟'), 't');
    EXPECT_EQ(alternateCharacterFor(U'═'), 'q');
    EXPECT_EQ(alternateCharacterFor(U'╬'), 'n');
    EXPECT_FALSE(alternateCharacterFor(U'é').has_value());
}

}  // namespace
}  // namespace trafo
