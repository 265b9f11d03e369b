// The layer plan of finished designs: turns per layer, the last layer, the check of the layers
// against the turns, and heights that add up to the build height.
#include "design/layer_plan.h"

#include <gtest/gtest.h>

#include "design_fixture.h"

namespace trafo {
namespace {

DesignRecord built(DesignRecord record, bool interlayers = true) {
    EXPECT_EQ(testing::windInto(record, interlayers).status, PassStatus::Accepted);
    return record;
}

// Core 15 (b = 22 mm, h = 8.5 mm): 0.2 mm insulated wire, 110 turns a layer; 0.66 mm, 33.
TEST(LayerPlan, WorkedDesign) {
    const DesignRecord record = built(testing::workedDesign());
    const LayerPlan plan = layerPlan(record);
    ASSERT_EQ(plan.windings.size(), 2u);
    const WindingLayers& primary = plan.windings[0];
    EXPECT_EQ(primary.turnsPerLayer, 110);
    EXPECT_EQ(primary.lastLayerTurns, 1985 - 17 * 110);
    // 18 layers of 110 hold 1980 of the 1985 turns: the last layer's tenth rule shows.
    EXPECT_FALSE(primary.layersCoverTurns);
    EXPECT_EQ(primary.turnsOver, 5);
    EXPECT_NEAR(primary.copperHeight, 3.6, 1e-6);
    EXPECT_NEAR(primary.interlayerHeight, 0.51, 1e-6);
    EXPECT_NEAR(primary.insulationAbove, 0.2, 1e-6);
    const WindingLayers& secondary = plan.windings[1];
    EXPECT_EQ(secondary.turnsPerLayer, 33);
    EXPECT_EQ(secondary.lastLayerTurns, 118 - 3 * 33);
    EXPECT_TRUE(secondary.layersCoverTurns);
    EXPECT_EQ(secondary.turnsOver, 0);
    EXPECT_NEAR(secondary.buildHeight, 2.64 + 0.3, 1e-6);
    EXPECT_EQ(secondary.insulationAbove, 0);
    EXPECT_NEAR(primary.wireMetresWithSpare, 246.14 * 1.1, 1e-9);
    EXPECT_NEAR(secondary.copperGrams, 37.07, 0.01);

    EXPECT_NEAR(plan.buildHeight, 7.25, 1e-6);
    EXPECT_NEAR(plan.reserveHeight, 1.25, 1e-6);
    EXPECT_NEAR(plan.usableHeight, 7.65, 1e-6);
}

// Full layers that hold exactly the turns cover them; one turn more does not.
TEST(LayerPlan, LayersCoverTurnsUpToTheirLastTurn) {
    const struct {
        double turns;
        bool covered;
        double over;
    } cases[] = {{1979, true, 0}, {1980, true, 0}, {1981, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        DesignRecord record = built(testing::workedDesign());
        record.windings[0].turns = c.turns;  // 18 layers of 110 turns hold 1980
        const WindingLayers primary = layerPlan(record).windings[0];
        EXPECT_EQ(primary.layersCoverTurns, c.covered);
        EXPECT_EQ(primary.turnsOver, c.over);
    }
}

struct HeightCase {
    const char* name;
    DesignRecord record;
};

TEST(LayerPlan, HeightsAddUpToTheBuildHeight) {
    const HeightCase cases[] = {
        {"worked", built(testing::workedDesign())},
        {"worked without interlayers", built(testing::workedDesign(), false)},
        {"two secondaries",
         [] {
             DesignRecord record = testing::requirements(230, {{12, 1}, {6, 0.5}});
             testing::designToWires(record, 16, 1.0, 3.0);
             return built(record);
         }()},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LayerPlan plan = layerPlan(c.record);
        double sum = 0;
        for (const WindingLayers& w : plan.windings) sum += w.buildHeight + w.insulationAbove;
        EXPECT_NEAR(sum, c.record.buildHeight, 1e-9);
        EXPECT_NEAR(plan.buildHeight, c.record.buildHeight, 1e-9);
        EXPECT_NEAR(plan.reserveHeight + plan.buildHeight, c.record.core.windowHeight, 1e-12);
        for (const WindingLayers& w : plan.windings) {
            const Winding& winding = c.record.windings[static_cast<std::size_t>(w.winding)];
            EXPECT_EQ(w.layersCoverTurns, winding.layers * w.turnsPerLayer >= winding.turns);
            EXPECT_EQ(w.lastLayerTurns + (winding.layers - 1) * w.turnsPerLayer, winding.turns);
        }
    }
}

}  // namespace
}  // namespace trafo
