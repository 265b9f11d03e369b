// The wire lines of the design dialogue: each winding's line is on the screen before the next
// winding is served, so a winding without a wire leaves the lines of those before it.
#include <gtest/gtest.h>

#include <string>

#include "../design/design_fixture.h"
#include "dialogue/design_dialogue_steps.h"
#include "page_capture.h"

namespace trafo {
namespace {

std::string textRow(const Screen& screen, int row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) {
        text += static_cast<char>(screen.textAt(row, column).character);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Up to the accepted current density; the wire step computes the primary current itself.
DesignRecord beforeWires(DesignRecord record, int core, double fluxDensity, double currentDensity) {
    testing::designTo(record, {core, fluxDensity, currentDensity}, DesignStep::CurrentDensity);
    return record;
}

TEST(WireLines, PrimaryLineStandsWhenTheSecondaryFindsNoWire) {
    DesignRecord record = beforeWires(testing::requirements(220, {{12, 30}}), 33, 1, 2.5);
    testing::PageRun run(record, "");
    const std::optional<double> failed = chooseWires(run.dialogue);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(*failed, 1);
    const Screen& screen = run.console.screen();
    EXPECT_EQ(textRow(screen, 2),
              " Prumery vodicu :            d 0         1.000             [mm]");
    EXPECT_EQ(textRow(screen, 3), "");
}

TEST(WireLines, EveryWindingGetsItsLine) {
    DesignRecord record = beforeWires(testing::requirements(230, {{12, 1}}), 15, 1.16, 3.5);
    testing::PageRun run(record, "");
    EXPECT_FALSE(chooseWires(run.dialogue).has_value());
    const Screen& screen = run.console.screen();
    EXPECT_EQ(textRow(screen, 2),
              " Prumery vodicu :            d 0         0.170             [mm]");
    EXPECT_EQ(textRow(screen, 3),
              "                             d 1         0.600             [mm]");
}

}  // namespace
}  // namespace trafo
