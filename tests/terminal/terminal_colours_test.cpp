// PC colours on terminals with 16, 8 and redefinable colours.
#include "frontends/terminal/terminal_colours.h"

#include <gtest/gtest.h>

namespace trafo {
namespace {

// The PC counts blue as 1 and red as 4, ANSI the other way round, so the two swap places while
// black, green, magenta, grey and their bright forms keep theirs.
TEST(TerminalColours, PcOrderMapsToAnsiOrder) {
    // black blue green cyan red magenta brown grey, then the bright ones
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(foregroundColour(pc, ColourSupport::Sixteen), (TerminalColour{ansi[pc], false}))
            << pc;
        // With eight colours the brightness moves into the flag: PC 12, light red, is ANSI 9,
        // which becomes colour 9 & 7 = 1 with the flag set.
        EXPECT_EQ(foregroundColour(pc, ColourSupport::Eight),
                  (TerminalColour{ansi[pc] & 7, pc >= 8}))
            << pc;
    }
    EXPECT_EQ(backgroundColour(4, ColourSupport::Sixteen), 1);
    EXPECT_EQ(backgroundColour(6, ColourSupport::Eight), 3);
}

// Redefined colours have numbers of their own from kRedefinedBase on and keep the PC order, with
// no ANSI swap.
TEST(TerminalColours, RedefinedColoursAreThePcPalette) {
    EXPECT_EQ(foregroundColour(14, ColourSupport::Redefinable).index, kRedefinedBase + 14);
    EXPECT_EQ(backgroundColour(1, ColourSupport::Redefinable), kRedefinedBase + 1);
    struct Case {
        int pc;
        short red, green, blue;
    };
    // Parts are in thousandths. Colour 6 is the exception to the pattern: its green is 333 and not
    // 667, which makes it brown instead of dark yellow.
    const Case palette[] = {{0, 0, 0, 0},          {1, 0, 0, 667},        {6, 667, 333, 0},
                            {7, 667, 667, 667},    {8, 333, 333, 333},    {12, 1000, 333, 333},
                            {14, 1000, 1000, 333}, {15, 1000, 1000, 1000}};
    for (const Case& c : palette) {
        const ColourDefinition d = pcPalette(c.pc);
        EXPECT_EQ(d.red, c.red) << c.pc;
        EXPECT_EQ(d.green, c.green) << c.pc;
        EXPECT_EQ(d.blue, c.blue) << c.pc;
    }
}

// Being able to redefine colours is not enough: with 16 or 8 colours the terminal's own are used
// even so.
TEST(TerminalColours, SupportFollowsTheTerminal) {
    EXPECT_EQ(colourSupport(256, true), ColourSupport::Redefinable);
    EXPECT_EQ(colourSupport(256, false), ColourSupport::Sixteen);
    EXPECT_EQ(colourSupport(16, true), ColourSupport::Sixteen);
    EXPECT_EQ(colourSupport(8, true), ColourSupport::Eight);
    EXPECT_EQ(colourSupport(0, false), ColourSupport::None);
}

}  // namespace
}  // namespace trafo
