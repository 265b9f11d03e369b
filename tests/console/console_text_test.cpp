// Writing text on the console model: wrapping, scrolling with the fixed last row, line fit.
#include <string>

#include "console_fixture.h"

namespace trafo {
namespace {

using testing::ConsoleTest;
using Cursor = std::pair<int, int>;

TEST_F(ConsoleTest, NumberFollowedByCursorLeftPutsTextOnItsTrailingBlank) {
    // The number prints as " 1 " and leaves the cursor in column 4. Code 0x1D steps back to column
    // 3, so the full stop replaces the trailing blank. The 29 characters after it fill columns 3
    // to 31, hence column 32.
    console->printNumber(1.0);
    console->printText("\x1d. sekundarni napeti   [V]    ");
    EXPECT_EQ(rowTrimmed(1), " 1. sekundarni napeti   [V]");
    EXPECT_EQ(cursor(), Cursor(1, 32));
}

TEST_F(ConsoleTest, FullLineThenLineEndLeavesAnEmptyLine) {
    console->printText(std::string(80, 'x'));
    // After 80 characters the wrap is still due. The line end first carries it out, reaching row
    // 2, and then ends that empty line, so "next" lands on row 3.
    console->endLine();
    console->printText("next");
    EXPECT_EQ(row(1), std::string(80, 'x'));
    EXPECT_EQ(rowTrimmed(2), "");
    EXPECT_EQ(rowTrimmed(3), "next");
}

TEST_F(ConsoleTest, FullLineOnTheBottomRowScrollsTwiceAtTheLineEnd) {
    console->moveCursor(24, 1);
    console->printText(std::string(80, 'x'));
    // Filling column 80 of row 24 leaves the wrap pending, because carrying it out would scroll
    // the screen at once. The later line end scrolls twice, for the wrap and for itself, which
    // takes the line from row 24 to row 22.
    EXPECT_TRUE(console->wrapPending());
    EXPECT_EQ(row(24), std::string(80, 'x'));  // the scroll waits
    console->endLine();
    EXPECT_EQ(row(22), std::string(80, 'x'));
    EXPECT_EQ(rowTrimmed(23), "");
    EXPECT_EQ(cursor(), Cursor(24, 1));
}

TEST_F(ConsoleTest, ShortTextThatDoesNotFitStartsOnTheNextLine) {
    // Six columns are left from column 75, too few for ten characters. The text would fit on a
    // line of its own, so it moves down whole and row 3 stays blank.
    console->moveCursor(3, 75);
    console->printText("0123456789");
    EXPECT_EQ(rowTrimmed(3), "");
    EXPECT_EQ(rowTrimmed(4), "0123456789");
}

TEST_F(ConsoleTest, TextLongerThanALineStartsWhereTheCursorIs) {
    console->moveCursor(3, 75);
    // No line could hold 100 characters, so the text is not moved but split: 6 on row 3, 80 on row
    // 4 and 14 on row 5.
    console->printText(std::string(100, 'y'));
    EXPECT_EQ(row(3).substr(74), std::string(6, 'y'));
    EXPECT_EQ(row(4), std::string(80, 'y'));
    EXPECT_EQ(rowTrimmed(5), std::string(14, 'y'));
}

TEST_F(ConsoleTest, TextRunningPastTheLastRowContinuesOnTheBottomOfTheScrollingArea) {
    console->printText("top");
    console->moveCursor(24, 1);
    console->printText("above");
    console->moveCursor(25, 1);
    // At 83 characters the text is longer than a line and starts at the cursor. Row 25 takes 80 of
    // them; there is no row below, so the rest continues on row 24 after the area above has
    // scrolled.
    console->printText(std::string(80, 'r') + "abc");
    EXPECT_EQ(row(25), std::string(80, 'r'));  // the last row never moves
    EXPECT_EQ(rowTrimmed(24), "abc");          // rows 1 to 24 scrolled first
    EXPECT_EQ(rowTrimmed(23), "above");
    EXPECT_EQ(cursor(), Cursor(24, 4));
}

TEST_F(ConsoleTest, ShortTextOnTheLastRowThatDoesNotFitGoesToTheBottomOfTheScrollingArea) {
    // Three columns are left for five characters. The next line after row 25 is row 24, the bottom
    // of the scrolling area.
    console->moveCursor(25, 78);
    console->printText("abcde");
    EXPECT_EQ(rowTrimmed(25), "");
    EXPECT_EQ(rowTrimmed(24), "abcde");
}

TEST_F(ConsoleTest, LineEndOnRow24ScrollsAndKeepsRow25) {
    console->printText("first");
    console->moveCursor(25, 1);
    console->printText("status");
    console->moveCursor(24, 1);
    console->printText("bottom");
    console->endLine();
    EXPECT_EQ(rowTrimmed(23), "bottom");
    EXPECT_EQ(rowTrimmed(24), "");
    EXPECT_EQ(rowTrimmed(25), "status");
    EXPECT_EQ(rowTrimmed(1), "");  // "first" scrolled away
}

TEST_F(ConsoleTest, ScrolledInRowTakesTheCurrentColours) {
    console->setColour(14, 1);
    console->moveCursor(24, 1);
    console->endLine();
    // The new blank row takes yellow on blue, whereas the row that moved up to 23 keeps the
    // attribute it had.
    EXPECT_EQ(attribute(24, 1), 0x1E);
    EXPECT_EQ(attribute(23, 1), 0x07);
}

TEST_F(ConsoleTest, MoveToColumnBackwardsEndsTheLineFirst) {
    console->moveCursor(2, 50);
    // Column 41 lies behind the cursor, so the line ends first and blanks then fill row 3 up to
    // column 40. Asking for the column the cursor is already in does nothing, as the second half
    // shows.
    console->moveToColumn(41);
    EXPECT_EQ(cursor(), Cursor(3, 41));
    EXPECT_EQ(rowTrimmed(3), "");
    console->moveCursor(5, 60);
    console->moveToColumn(60);
    EXPECT_EQ(cursor(), Cursor(5, 60));
}

TEST_F(ConsoleTest, MoveToColumnBlanksTakeTheColoursSetBefore) {
    console->setColour(0, 2);
    // Four blanks are written, in columns 1 to 4; the target column itself is not touched and
    // keeps 0x07.
    console->moveToColumn(5);
    EXPECT_EQ(attribute(1, 1), 0x20);
    EXPECT_EQ(attribute(1, 4), 0x20);
    EXPECT_EQ(attribute(1, 5), 0x07);
    console->moveToColumn(80 + 10);  // counts modulo 80
    EXPECT_EQ(cursor(), Cursor(1, 10));
}

TEST_F(ConsoleTest, PrintBlanksCountsModulo256Then80) {
    console->printText("ab");
    console->printBlanks(3);
    EXPECT_EQ(cursor(), Cursor(1, 6));
    // 338 modulo 256 is 82, and 82 modulo 80 is 2, so the cursor goes from column 6 to 8. Reducing
    // by 80 alone would give 18 blanks, so the order of the two steps matters.
    console->printBlanks(256 + 80 + 2);
    EXPECT_EQ(cursor(), Cursor(1, 8));
}

TEST_F(ConsoleTest, ControlCharacters) {
    struct Case {
        const char* name;
        int row, column;
        std::string text;
        Cursor after;
    };
    // Tab stops are at columns 9 and 17, and a tab on a stop goes on to the next. Right and left
    // wrap between rows but stop at (24, 80) and (1, 1), and up and down stop at rows 1 and 24, so
    // cursor codes never scroll. Line feed and return both go to column 1 of the next row.
    const Case cases[] = {
        {"tab to 9", 1, 2, "\t", {1, 9}},
        {"tab from 9 to 17", 1, 9, "\t", {1, 17}},
        {"right", 1, 5, "\x1c", {1, 6}},
        {"right wraps", 3, 80, "\x1c", {4, 1}},
        {"right stays at the bottom", 24, 80, "\x1c", {24, 80}},
        {"left wraps up", 3, 1, "\x1d", {2, 80}},
        {"left stays at home", 1, 1, "\x1d", {1, 1}},
        {"up", 5, 7, "\x1e", {4, 7}},
        {"up stays on row 1", 1, 7, "\x1e", {1, 7}},
        {"down stays on row 24", 24, 7, "\x1f", {24, 7}},
        {"home", 9, 9, "\x0b", {1, 1}},
        {"line feed", 9, 9, "\n", {10, 1}},
        {"return", 9, 9, "\r", {10, 1}},
    };
    for (const Case& c : cases) {
        // A fresh console for each case, so no text or cursor position carries over.
        start();
        console->moveCursor(c.row, c.column);
        console->printText(c.text);
        EXPECT_EQ(cursor(), c.after) << c.name;
    }
}

TEST_F(ConsoleTest, OtherLowCodesAreGlyphs) {
    // Codes without a control function are stored in cells like any other character and advance
    // the cursor.
    console->printText(std::string("\x01\x02", 2));
    EXPECT_EQ(row(1).substr(0, 2), std::string("\x01\x02", 2));
}

TEST_F(ConsoleTest, FormFeedClearsTheScreen) {
    // The form feed stands in the same string as the text before it, so control codes must be
    // acted on in sequence while printing.
    console->printText("text\x0c");
    EXPECT_EQ(rowTrimmed(1), "");
    EXPECT_EQ(cursor(), Cursor(1, 1));
}

}  // namespace
}  // namespace trafo
