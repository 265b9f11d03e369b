// Colours, cursor positions, modes, drawing and run-time errors of the console model.
#include <cfenv>
#include <cmath>
#include <limits>

#include "console_fixture.h"

namespace trafo {
namespace {

using testing::ConsoleTest;
using Cursor = std::pair<int, int>;

// Runs f and turns the outcome into a number the tests can compare: the number of a RuntimeError,
// or 0 when f returns normally. Exceptions of other types, such as ProgramEnded, are not caught
// here and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number;
    }
    return 0;
}

TEST_F(ConsoleTest, ColoursOnTheTextScreen) {
    struct Case {
        int foreground, background, attribute;
    };
    // The expected attribute holds the foreground's low four bits, the background's low three bits
    // times 16, and 0x80 when 16 was added to the foreground. So 30 on 5 is 0x80 + 0x50 + 0x0E =
    // 0xDE, while background 12 is reduced to 4 and background 8 to 0.
    const Case cases[] = {
        {15, 12, 0x4F}, {30, 5, 0xDE}, {16, 0, 0x80}, {7, 8, 0x07}, {11, 0, 0x0B}};
    for (const Case& c : cases) {
        console->setColour(c.foreground, c.background);
        // Printing advances the cursor, so it goes home before each case; otherwise cell (1, 1)
        // would keep the attribute of the first one.
        console->moveCursor(1, 1);
        console->printText("x");
        EXPECT_EQ(attribute(1, 1), c.attribute) << c.foreground << " on " << c.background;
    }
}

TEST_F(ConsoleTest, ForegroundAloneKeepsTheBackground) {
    console->setColour(15, 1);
    // With one argument the background 1 set before must survive, which gives 0x10 + 0x0E.
    console->setColour(14);
    console->printText("x");
    EXPECT_EQ(attribute(1, 1), 0x1E);
}

TEST_F(ConsoleTest, OutOfRangeArgumentsAreError5AndChangeNothing) {
    // Colours that differ from the defaults, so that the checks at the end can tell "unchanged"
    // from "reset".
    console->setColour(3, 2);
    EXPECT_EQ(errorOf([&] { console->setColour(32); }), 5);
    EXPECT_EQ(errorOf([&] { console->setColour(-1); }), 5);
    // The foreground 1 is valid here and the background is not. Foreground 3 must still be in
    // force afterwards, so both arguments have to be checked before either is stored.
    EXPECT_EQ(errorOf([&] { console->setColour(1, 16); }), 5);
    EXPECT_EQ(errorOf([&] { console->moveCursor(26, 1); }), 5);
    EXPECT_EQ(errorOf([&] { console->moveCursor(0, 1); }), 5);
    EXPECT_EQ(errorOf([&] { console->moveCursor(1, 81); }), 5);
    EXPECT_EQ(errorOf([&] { console->drawLine(0, 0, 5, 5, 15); }), 5);  // text screen
    EXPECT_EQ(console->foreground(), 3);
    EXPECT_EQ(console->background(), 2);
    // The last row itself is valid: rows run from 1 to 25 on the text screen.
    EXPECT_EQ(errorOf([&] { console->moveCursor(25, 1); }), 0);
}

TEST_F(ConsoleTest, GraphicsPageHas30Rows) {
    // The row limit of moveCursor depends on the mode: row 30 is valid here, although 26 is
    // already too large on the text screen. The mode change also sets its own default foreground,
    // 15.
    console->setGraphicsPage();
    EXPECT_EQ(errorOf([&] { console->moveCursor(30, 1); }), 0);
    EXPECT_EQ(errorOf([&] { console->moveCursor(31, 1); }), 5);
    EXPECT_EQ(console->foreground(), 15);
}

TEST_F(ConsoleTest, SelectingTheActiveModeKeepsContentsAndColours) {
    console->setColour(14, 1);
    console->printText("keep");
    // The text screen is already active, so this call must be a no-op: text, cursor and colours
    // all stay.
    console->setTextScreen();
    EXPECT_EQ(rowTrimmed(1), "keep");
    EXPECT_EQ(cursor(), Cursor(1, 5));
    EXPECT_EQ(console->foreground(), 14);
}

TEST_F(ConsoleTest, ChangingTheModeClearsAndResets) {
    console->setColour(14, 1);
    console->printText("gone");
    // Goes to the other mode and back, because selecting the active mode again would clear
    // nothing. Both the cells and the current colour must return to 7 on 0.
    console->setGraphicsPage();
    console->setTextScreen();
    EXPECT_EQ(rowTrimmed(1), "");
    EXPECT_EQ(attribute(1, 1), 0x07);
    EXPECT_EQ(console->foreground(), 7);
}

TEST_F(ConsoleTest, ClearScreenTakesTheCurrentBackground) {
    console->setColour(15, 4);
    console->moveCursor(10, 10);
    console->clearScreen();
    // The far corner shows that the clear reaches the last row too, which ordinary scrolling
    // leaves alone.
    EXPECT_EQ(attribute(25, 80), 0x4F);
    EXPECT_EQ(cursor(), Cursor(1, 1));
}

TEST_F(ConsoleTest, TextAcrossARuleBlanksTheRuleInsideItsCells) {
    console->setGraphicsPage();
    // A text cell is 8 pixels wide and 16 high. Row 2 covers y 16 to 31, so this rule at y = 20
    // runs through it, and "ab" in columns 3 and 4 covers x 16 to 31. The pixels at 15 and 32 are
    // the nearest neighbours outside.
    console->drawLine(0, 20, 639, 20, 15);
    console->moveCursor(2, 3);
    console->printText("ab");
    const Screen& s = console->screen();
    EXPECT_EQ(s.pixel(15, 20), 15);  // column 2
    EXPECT_EQ(s.pixel(16, 20), 0);   // column 3 holds text
    EXPECT_EQ(s.pixel(31, 20), 0);
    EXPECT_EQ(s.pixel(32, 20), 15);
    console->drawLine(20, 16, 20, 31, 15);  // a rule drawn later keeps its pixels
    EXPECT_EQ(s.pixel(20, 20), 15);
    // Drawing over a cell sets pixels but does not make the cell forget that it holds text.
    EXPECT_TRUE(s.graphicsAt(2, 3).hasText);
}

TEST_F(ConsoleTest, LinesFollowBresenhamAndAreClipped) {
    console->setGraphicsPage();
    console->drawLine(0, 0, 4, 2, 9);
    const Screen& s = console->screen();
    // The slope is 1/2, so at x = 1 and x = 3 the ideal y lies exactly between two rows (0.5 and
    // 1.5); the pixel stays on the lower-numbered one. The count of 5 over a slightly larger
    // window proves that nothing else nearby is lit.
    const int lit[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    int count = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) count += s.pixel(x, y) != 0;
    }
    EXPECT_EQ(count, 5);
    for (const auto& p : lit) EXPECT_EQ(s.pixel(p[0], p[1]), 9) << p[0] << "," << p[1];
    // End points outside the 640 pixel width are clipped and raise no error; both border pixels
    // must still be lit.
    console->drawLine(-10, 479, 700, 479, 15);
    EXPECT_EQ(s.pixel(0, 479), 15);
    EXPECT_EQ(s.pixel(639, 479), 15);
}

TEST_F(ConsoleTest, BoxDrawsTheFourEdgesOnly) {
    console->setGraphicsPage();
    console->drawBox(130, 105, 465, 320, 15);
    const Screen& s = console->screen();
    EXPECT_EQ(s.pixel(130, 105), 15);
    EXPECT_EQ(s.pixel(465, 320), 15);
    EXPECT_EQ(s.pixel(300, 105), 15);
    EXPECT_EQ(s.pixel(130, 200), 15);
    // A point well inside the box stays dark, so the box is not filled.
    EXPECT_EQ(s.pixel(300, 200), 0);
}

TEST_F(ConsoleTest, GraphicsScrollMovesPixelsAndText) {
    console->setGraphicsPage();
    console->moveCursor(2, 1);
    console->printText("up");
    console->drawLine(0, 40, 639, 40, 15);  // row 3
    // On the graphics page the scrolling area ends at row 29, one above the last row. A line end
    // there moves everything up by one text row, or 16 pixels: "up" goes from row 2 to row 1 and
    // the rule from y = 40 to y = 24.
    console->moveCursor(29, 1);
    console->endLine();
    EXPECT_EQ(rowTrimmed(1), "up");
    EXPECT_EQ(console->screen().pixel(100, 24), 15);
    EXPECT_EQ(console->screen().pixel(100, 40), 0);
}

TEST_F(ConsoleTest, CalculationFaultsBecomeRunTimeErrors) {
    // Volatile operands keep the compiler from folding the expressions, so the faults arise at run
    // time, inside calculate.
    volatile double zero = 0;
    volatile double big = std::numeric_limits<double>::max();
    volatile double minusOne = -1;
    EXPECT_EQ(errorOf([&] { console->calculate([&] { return 1 / zero; }); }), 11);
    EXPECT_EQ(errorOf([&] { console->calculate([&] { return big * 2; }); }), 6);
    EXPECT_EQ(errorOf([&] { console->calculate([&] { return std::sqrt(minusOne); }); }), 5);
    // The square root of 2 is inexact; a rounded result must not count as a fault.
    EXPECT_EQ(errorOf([&] { console->calculate([&] { return std::sqrt(2.0 + zero); }); }), 0);
    // Flags raised before a step are not charged to it.
    std::feraiseexcept(FE_OVERFLOW);
    EXPECT_EQ(errorOf([&] { console->calculate([&] { return 1.0 + zero; }); }), 0);
}

TEST_F(ConsoleTest, RuntimeErrorLineOnTheTextScreen) {
    console->setColour(14, 1);
    console->printText("before");
    // Caught by hand instead of with EXPECT_THROW, because the reason and the error number in the
    // exception are checked as well.
    try {
        console->reportRuntimeError(5, 1234);
        FAIL();
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.reason, EndReason::Error);
        EXPECT_EQ(end.errorNumber, 5);
    }
    // The message starts on a new line below the unfinished one and appears in 0x07, not in the
    // 0x1E set by the program; the earlier output stays on the screen.
    EXPECT_EQ(rowTrimmed(1), "before");
    EXPECT_EQ(rowTrimmed(2), "Error 5 at pgm-ctr: 1234");
    EXPECT_EQ(attribute(2, 1), 0x07);
}

TEST_F(ConsoleTest, EndingOnTheGraphicsPageRestoresTheTextScreen) {
    bool closed = false;
    console->setEndHook([&] { closed = true; });
    console->setGraphicsPage();
    console->printText("menu");
    // By the time the exception arrives here, the hook has run and the mode is back to text. The
    // text screen comes back empty, without "menu".
    EXPECT_THROW(console->endProgram(), ProgramEnded);
    EXPECT_TRUE(closed);
    EXPECT_EQ(console->mode(), ScreenMode::TextScreen);
    EXPECT_EQ(rowTrimmed(1), "");
}

TEST_F(ConsoleTest, DateAndTimeTexts) {
    struct Case {
        LocalTime clock;
        const char* date;
        const char* time;
    };
    // The time is rounded to the nearest second, with 50 hundredths going up: 13:05:59.70 becomes
    // 13:06:00, while 49 hundredths are dropped. The carry can run through minutes and hours, and
    // at midnight it wraps to 00:00:00 without moving the date on.
    const Case cases[] = {
        {{1999, 12, 31, 13, 5, 59, 70}, "12-31-1999", "13:06:00"},
        {{2000, 1, 1, 23, 59, 59, 60}, "01-01-2000", "00:00:00"},
        {{1992, 3, 5, 9, 8, 7, 49}, "03-05-1992", "09:08:07"},
        {{1992, 3, 5, 9, 59, 59, 50}, "03-05-1992", "10:00:00"},
    };
    for (const Case& c : cases) {
        start("", c.clock);
        EXPECT_EQ(console->dateText(), c.date);
        EXPECT_EQ(console->timeText(), c.time);
    }
}

}  // namespace
}  // namespace trafo
