// Layers, interlayer classes, the window check, the shortfall and the height reserve.
#include "design/winding_build.h"

#include <gtest/gtest.h>

#include <cmath>

#include "design_fixture.h"

namespace trafo {
namespace {

using testing::designToWires;
using testing::requirements;
using testing::workedDesign;

// The float literals are deliberate: 0.03f widened to double is not the double 0.03, and the tests
// compare the stored thicknesses exactly.
constexpr double kThin = 0.03f;
constexpr double kMedium = 0.065f;
constexpr double kThick = 0.1f;

// The primary fills 1985 x 0.2 / 22 = 18.05 widths; the rest of 0.05 is under a tenth and opens no
// further layer. Interlayers lie between layers, hence one fewer than the layers.
TEST(ComputeLayers, WorkedDesign) {
    DesignRecord record = workedDesign();
    testing::carryOn(record, DesignStep::Layers, DesignStep::Layers);
    EXPECT_EQ(record.windings[0].layers, 18);
    EXPECT_EQ(record.windings[0].interlayerCount, 17);
    EXPECT_EQ(record.windings[0].interlayerThickness, kThin);
    EXPECT_EQ(interlayerOf(record, 0), Interlayer::ThinWirePaper);
    EXPECT_EQ(record.windings[1].layers, 4);
    EXPECT_EQ(record.windings[1].interlayerCount, 3);
    EXPECT_EQ(record.windings[1].interlayerThickness, kThick);
    EXPECT_EQ(interlayerOf(record, 1), Interlayer::ThickWireBoard);
}

TEST(CheckWindow, WorkedDesignWithInterlayersFits) {
    DesignRecord record = workedDesign();
    EXPECT_EQ(testing::windInto(record).status, PassStatus::Accepted);
    // Primary 18 x 0.2 + 17 x 0.03 = 4.11 mm, secondary 4 x 0.66 + 3 x 0.1 = 2.94 mm, and 0.2 mm
    // between the windings.
    EXPECT_NEAR(record.buildHeight, 7.25, 5e-7);
    EXPECT_NEAR(record.usableHeight, 7.65, 5e-7);
    // The reserve is taken against the full height, not the usable nine tenths of it: 7.65 / 0.9 =
    // 8.5 mm, and (8.5 - 7.25) / 8.5 = 14.706 %. It is stored with three decimals and shown with
    // one.
    EXPECT_EQ(record.heightReserve, 14.706);
    EXPECT_EQ(static_cast<double>(shownHeightReserve(record)), 14.7);
}

// Dropping the interlayers takes 0.51 + 0.3 mm off the build height, 7.25 to 6.44 mm. The layer
// counts and the insulation between the windings stay.
TEST(CheckWindow, WorkedDesignWithoutInterlayersFits) {
    DesignRecord record = workedDesign();
    EXPECT_EQ(testing::windInto(record, false).status, PassStatus::Accepted);
    EXPECT_EQ(record.windings[1].layers, 4);
    EXPECT_NEAR(record.buildHeight, 6.44, 5e-7);
    EXPECT_EQ(record.heightReserve, 24.235);
    EXPECT_EQ(static_cast<double>(shownHeightReserve(record)), 24.2);
    EXPECT_EQ(interlayerOf(record, 0), Interlayer::None);
    EXPECT_EQ(interlayerOf(record, 1), Interlayer::None);
}

// Both outcomes come from one record, so the second windInto must replace what the first left
// behind. Without interlayers the build is 21 x 0.2 + 5 x 0.66 + 0.2 = 7.7 mm, still above the
// usable height.
TEST(CheckWindow, Core14IsTooSmallWithAndWithoutInterlayers) {
    DesignRecord record = requirements(230, {{12, 1}});
    ASSERT_TRUE(designToWires(record, 14, 1.25, 3.5).complete);
    EXPECT_EQ(record.windings[0].turns, 2302);
    EXPECT_EQ(record.windings[1].turns, 137);
    PassOutcome outcome = testing::windInto(record);
    EXPECT_EQ(record.windings[0].layers, 21);
    EXPECT_EQ(record.windings[1].layers, 5);
    EXPECT_EQ(outcome.status, PassStatus::WindowTooSmall);
    EXPECT_EQ(outcome.step, DesignStep::Window);
    EXPECT_NEAR(record.buildHeight, 8.7, 5e-7);
    // The shortfall is a share of the build height: (8.7 - 7.65) / 8.7 = 12.07 %, rounded to 12.1.
    // The outcome and the function that works from the record have to agree.
    EXPECT_EQ(outcome.missingPercent, 12.1);
    EXPECT_EQ(static_cast<double>(missingPercent(record)), 12.1);

    outcome = testing::windInto(record, false);
    EXPECT_EQ(outcome.status, PassStatus::WindowTooSmall);
    EXPECT_NEAR(record.buildHeight, 7.7, 5e-7);
    EXPECT_EQ(outcome.missingPercent, 0.6);
    EXPECT_EQ(static_cast<double>(missingPercent(record)), 0.6);
}

// One winding of 100 turns on wire `row` across a 22 mm window.
DesignRecord singleWindingOn(int row, double turns) {
    DesignRecord record = requirements(230, {{12, 1}});
    testing::chooseCore(record, 15);
    // With no secondaries the layer count covers winding 0 alone, so the wires of the others need
    // not be set.
    record.secondaryCount = 0;
    Winding& primary = record.windings[0];
    primary.turns = turns;
    primary.wireDiameter = wireRow(row).diameter;
    primary.insulatedDiameter = wireRow(row).insulatedDiameter;
    computeLayers(record);
    return record;
}

// The rows stand on either side of each change of class: 23 and 24 for thin to medium, 34 and 35
// for medium to thick.
struct ClassCase {
    int wireRow;
    double thickness;
    Interlayer material;
};

class InterlayerClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(InterlayerClass, FollowsTheBareDiameter) {
    const DesignRecord record = singleWindingOn(GetParam().wireRow, 1000);
    // Guards the case itself: a winding of one layer has no interlayer, and its thickness would be
    // 0 whatever the wire.
    ASSERT_GT(record.windings[0].layers, 1);
    EXPECT_EQ(record.windings[0].interlayerThickness, GetParam().thickness);
    EXPECT_EQ(interlayerOf(record, 0), GetParam().material);
}

INSTANTIATE_TEST_SUITE_P(Limits, InterlayerClass,
                         ::testing::Values(ClassCase{23, kThin, Interlayer::ThinWirePaper},
                                           ClassCase{24, kMedium, Interlayer::MediumWirePaper},
                                           ClassCase{34, kMedium, Interlayer::MediumWirePaper},
                                           ClassCase{35, kThick, Interlayer::ThickWireBoard}));

struct LayerCase {
    double turns;  // on wire row 16, 0.2 mm insulated, across 22 mm: 110 turns a layer
    double layers;
};

class LayerCount : public ::testing::TestWithParam<LayerCase> {};

// On 110 turns a layer, 12 turns fill 0.109 of the width and count as a layer, while 10 turns fill
// 0.091 and count as none. Likewise 335.5 turns are 3.05 widths and give 3, 346.5 are 3.15 and
// give 4.
TEST_P(LayerCount, ALastLayerCountsFromATenthOfTheWidth) {
    const DesignRecord record = singleWindingOn(16, GetParam().turns);
    EXPECT_EQ(record.windings[0].layers, GetParam().layers);
    // Zero layers must give zero interlayers too, not the -1 of a plain layers minus one.
    if (GetParam().layers <= 1) {
        EXPECT_EQ(record.windings[0].interlayerCount, 0);
        EXPECT_EQ(record.windings[0].interlayerThickness, 0);
        EXPECT_EQ(interlayerOf(record, 0), Interlayer::None);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCount,
                         ::testing::Values(LayerCase{10, 0}, LayerCase{12, 1}, LayerCase{110, 1},
                                           LayerCase{335.5, 3}, LayerCase{346.5, 4}));

TEST(CheckWindow, InsulationBetweenWindingsUsesTheCountAsStored) {
    DesignRecord record = requirements(230, {{12, 0.5}, {6, 0.5}});
    ASSERT_TRUE(designToWires(record, 15, 1.16, 5).complete);
    testing::carryOn(record, DesignStep::Layers, DesignStep::Window);
    const double withTwo = record.buildHeight;
    // A count of 2.5 adds no winding to the stack but half an insulation more, 0.5 x 0.2 = 0.1 mm.
    // Truncating the count to a whole number would lose that difference.
    record.secondaryCount = 2.5;
    checkWindow(record);
    EXPECT_NEAR(record.buildHeight - withTwo, 0.1, 1e-7);
}

TEST(CheckWindow, BuildHeightEqualToTheUsableHeightFits) {
    // The primary alone, one layer whose insulated diameter is the whole build height.
    DesignRecord record = requirements(230, {{12, 1}});
    testing::chooseCore(record, 15);
    record.secondaryCount = 0;
    Winding& primary = record.windings[0];
    primary.layers = 1;
    // The first call serves only to fill in the usable height, which depends on the core and not
    // on the winding.
    checkWindow(record);
    const double usable = record.usableHeight;

    primary.insulatedDiameter = usable;
    EXPECT_TRUE(checkWindow(record));
    EXPECT_EQ(record.buildHeight, record.usableHeight);
    // One representable step to either side of the limit shows that the comparison has no
    // tolerance: equal fits, the next double above does not.
    primary.insulatedDiameter = std::nextafter(usable, 0.0);
    EXPECT_TRUE(checkWindow(record));
    primary.insulatedDiameter = std::nextafter(usable, 10.0);
    EXPECT_FALSE(checkWindow(record));
}

struct ShortfallCase {
    double buildHeight;
    double usableHeight;
    double shown;
};

class Shortfall : public ::testing::TestWithParam<ShortfallCase> {};

// Only the two heights are filled in, as the shortfall needs nothing else. Dividing by the usable
// height instead would give 6.7 for the first case.
TEST_P(Shortfall, RoundsHalfUpToOneDecimal) {
    DesignRecord record;
    record.buildHeight = GetParam().buildHeight;
    record.usableHeight = GetParam().usableHeight;
    EXPECT_EQ(static_cast<double>(missingPercent(record)), GetParam().shown);
}

// 0.5 mm short of 8 mm is 6.25 % exactly; 0.4999992 mm short, just below it.
INSTANTIATE_TEST_SUITE_P(Cases, Shortfall,
                         ::testing::Values(ShortfallCase{8, 7.5, 6.3},
                                           ShortfallCase{8, 7.5000008, 6.2}));

struct ShownReserveCase {
    double heightReserve;
    double shown;
};

class ShownReserve : public ::testing::TestWithParam<ShownReserveCase> {};

// Rounding takes the stored value in one go: 12.249 gives 12.2, where rounding to two decimals
// first would make it 12.25 and then 12.3. For 14.45 the product must stay in extended precision,
// because in double 14.45 * 10 rounds to exactly 144.5 and would go up.
TEST_P(ShownReserve, RoundsTheStoredReserveHalfUpToOneDecimal) {
    DesignRecord record;
    record.heightReserve = GetParam().heightReserve;
    EXPECT_EQ(static_cast<double>(shownHeightReserve(record)), GetParam().shown);
}

// 12.25 is held exactly, on the half; 14.45 is held as 14.4499999999999993..., below it.
INSTANTIATE_TEST_SUITE_P(Cases, ShownReserve,
                         ::testing::Values(ShownReserveCase{12.25, 12.3},
                                           ShownReserveCase{12.249, 12.2},
                                           ShownReserveCase{14.45, 14.4},
                                           ShownReserveCase{23.47, 23.5}));

}  // namespace
}  // namespace trafo
