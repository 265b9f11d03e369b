// The keyboard inputs: single keys, the numeric line input with its editing keys, the break key.
#include <cmath>
#include <string>

#include "console/typed_number.h"
#include "console_fixture.h"

namespace trafo {
namespace {

using testing::ConsoleTest;
using Cursor = std::pair<int, int>;

// The converter reads the longest number at the start of the line, after any blanks, and ignores
// the rest, so a line without a number gives 0 and no error.
TEST(TypedNumberTest, ConvertsTypedLines) {
    struct Case {
        const char* line;
        double value;
    };
    // A comma ends the number, so "1,25" gives 1. D works like E in an exponent, and an exponent
    // without digits is dropped: "1e+" gives 1. The 20-digit integer and its shorter expected
    // value both round to the same double, 12345678901234567168.
    const Case cases[] = {
        {"220", 220},
        {"  1.25", 1.25},
        {"1,25", 1},
        {"1,5", 1},
        {"", 0},
        {"  7", 7},
        {"12abc", 12},
        {".5", 0.5},
        {"1e2", 100},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"3.5 A", 3.5},
        {"-2", -2},
        {"\t\n 4", 4},
        {"1D3", 1000},
        {"2.5e-1", 0.25},
        {"1e", 1},
        {"1e+", 1},
        {"abc", 0},
        {"1.2.3", 1.2},
        {"1e-400", 0},
        {"0.000123", 0.000123},
        {"12345678901234567890", 12345678901234567000.0},
        {"1.234567890123456789999", 1.23456789012345678},
        {"000000000000000000000012", 12},
    };
    for (const Case& c : cases) {
        const TypedNumber n = convertTypedNumber(c.line);
        EXPECT_EQ(n.value, c.value) << '"' << c.line << '"';
        EXPECT_FALSE(n.overflow) << c.line;
    }
    // -0 equals 0 in a comparison, so the sign has to be looked at by itself.
    EXPECT_TRUE(std::signbit(convertTypedNumber("-0").value));
    EXPECT_TRUE(convertTypedNumber("1e400").overflow);
    EXPECT_TRUE(convertTypedNumber("9e99999999999").overflow);  // exponent capped at 9999
    EXPECT_EQ(convertTypedNumber("1e-99999999").value, 0);
}

// The input adds "? " after the text already printed, and false lets Enter move the cursor to the
// start of the next row.
TEST_F(ConsoleTest, ReadNumberShowsItsPromptAndEndsTheLine) {
    start("230\n");
    console->printText("U1");
    EXPECT_EQ(console->readNumber(false), 230);
    EXPECT_EQ(rowTrimmed(1), "U1? 230");
    EXPECT_EQ(cursor(), Cursor(2, 1));
}

// "N ? 12" takes six columns, so with true the cursor stays in row 1 at column 7.
TEST_F(ConsoleTest, StayingFormLeavesTheCursorBehindTheText) {
    start("12\n");
    EXPECT_EQ(console->readNumber("N ", true), 12);
    EXPECT_EQ(rowTrimmed(1), "N ? 12");
    EXPECT_EQ(cursor(), Cursor(1, 7));
}

TEST_F(ConsoleTest, EditingKeys) {
    struct Case {
        const char* keys;
        double value;
        std::string shown;
    };
    // Left deletes like Backspace, Esc empties the line, and Backspace on an empty line leaves the
    // prompt alone. In the last case the number ends at the code 0. Its text needs the explicit
    // length 5 to keep the zero, and the split literal keeps \0 and 2 from joining into one octal
    // escape.
    const Case cases[] = {
        {"12<Backspace>3\n", 13, "? 13"},
        {"12<Left>5\n", 15, "? 15"},
        {"99<Esc>7\n", 7, "? 7"},
        {"<Backspace>4\n", 4, "? 4"},
        {"1<Up>2\n", 1,
         std::string("? 1\0"
                     "2",
                     5)},  // a key without a character: code 0, a blank glyph
    };
    for (const Case& c : cases) {
        start(c.keys);
        EXPECT_EQ(console->readNumber(false), c.value) << c.keys;
        EXPECT_EQ(rowTrimmed(1), c.shown) << c.keys;
    }
}

// From column 77 the prompt takes 77 and 78, "1" and "2" fill 79 and 80, and "34" lands in row 4.
// The third Backspace must therefore climb to column 80 of row 3 to delete the "2".
TEST_F(ConsoleTest, BackspaceAtColumnOneGoesBackToTheRowAbove) {
    start("1234<Backspace><Backspace><Backspace>\n");
    console->moveCursor(3, 77);
    EXPECT_EQ(console->readNumber(false), 1);
    EXPECT_EQ(row(3).substr(76), "? 1 ");
    EXPECT_EQ(rowTrimmed(4), "");
}

// 255 ones make about 1.11e254; had the 256th been taken, the value would be ten times larger.
// Enter still works on the full line.
TEST_F(ConsoleTest, TheLineTakes255Characters) {
    start(std::string(256, '1') + "\n");
    const double value = console->readNumber(false);
    EXPECT_EQ(value, 1.11111111111111111e254);
}

TEST_F(ConsoleTest, OverflowingNumberIsError6) {
    start("1e400\n");
    try {
        console->readNumber(false);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 6);
    }
}

// Enter arrives as a carriage return, not a newline. Reading past the script throws KeysExhausted
// and does not wait.
TEST_F(ConsoleTest, ReadKeyGivesCharactersAndZeroForKeysWithout) {
    start("<Right>A<Enter><Esc><Backspace><F5>");
    EXPECT_EQ(console->readKey(), '\0');
    EXPECT_EQ(console->readKey(), 'A');
    EXPECT_EQ(console->readKey(), '\r');
    EXPECT_EQ(console->readKey(), '\x1b');
    EXPECT_EQ(console->readKey(), '\b');
    EXPECT_EQ(console->readKey(), '\0');
    EXPECT_EQ(rowTrimmed(1), "");  // nothing shown
    EXPECT_THROW(console->readKey(), KeysExhausted);
}

// The break is acted on before the "a" is returned, and what was printed stays readable.
TEST_F(ConsoleTest, BreakWhileWaitingEndsTheProgramAndKeepsTheTextScreen) {
    start("<Break>a");
    console->printText("shown");
    try {
        console->readKey();
        FAIL();
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.reason, EndReason::Break);
    }
    EXPECT_EQ(rowTrimmed(1), "shown");
}

// With the flag set beforehand, ending a line and moving the cursor pass without a throw; printing
// is what ends the program.
TEST_F(ConsoleTest, PendingBreakIsActedOnByTheNextText) {
    breakFlag = true;
    console->endLine();  // does not look at the break
    console->moveToColumn(5);
    EXPECT_THROW(console->printText("x"), ProgramEnded);
}

// The text screen must be back by the time the exception reaches the caller, even though the input
// was cut off halfway.
TEST_F(ConsoleTest, BreakInALineInputOnTheGraphicsPageRestoresTheTextScreen) {
    start("12<Break>");
    console->setGraphicsPage();
    EXPECT_THROW(console->readNumber(false), ProgramEnded);
    EXPECT_EQ(console->mode(), ScreenMode::TextScreen);
}

}  // namespace
}  // namespace trafo
