// The worked design at high and low mains against a hand calculation.
#include "design/mains_tolerance.h"

#include <gtest/gtest.h>

#include "design/design_pass.h"
#include "design/performance.h"
#include "design_fixture.h"

namespace trafo {
namespace {

DesignRecord finishedWorkedDesign() {
    DesignRecord record;
    initialiseRecord(record);
    EXPECT_EQ(
        runDesignPass(record, testing::requirementOf(230, {{12, 1}}), {15, 1.16, 3.5, true}).status,
        PassStatus::Accepted);
    return record;
}

// 253 V on 1985 turns: B = 1.16 x 1.1 = 1.276 T; the core loss 1.276^2 x 2.6 x 0.44 x 1.3 =
// 2.42 W against 1.16^2 x 2.6 x 0.44 x 1.3 = 2.00 W at 230 V; the copper loss stays.
TEST(MainsTolerance, WorkedDesignAtHighMainsMatchesTheHandCalculation) {
    const DesignRecord record = finishedWorkedDesign();
    EXPECT_NEAR(record.coreLoss, 2.00, 0.005);
    const MainsTolerance high = evaluateMainsTolerance(record, 10);
    EXPECT_NEAR(high.highPrimaryVoltage, 253, 1e-12);
    EXPECT_NEAR(high.lowPrimaryVoltage, 207, 1e-12);
    EXPECT_NEAR(high.highFluxDensity, 1.276, 1e-12);
    EXPECT_NEAR(high.highCoreLoss, 2.42, 0.005);
    EXPECT_NEAR(high.highCoreLoss / record.coreLoss, 1.21, 1e-6);
    EXPECT_NEAR(high.highTotalLoss - high.highCoreLoss, record.copperLoss, 1e-12);
    EXPECT_NEAR(high.highTemperatureRise, 1000 * high.highTotalLoss / 115, 1e-9);
    EXPECT_GT(high.highNoLoadCurrent, record.noLoadCurrent);
    // 13.833 V no-load at 230 V, 15.217 V at 253 V; at 207 V under load 12.450 - 1.833 V.
    EXPECT_NEAR(high.highNoLoadVoltages[1], record.windings[1].noLoadVoltage * 1.1, 1e-9);
    EXPECT_NEAR(high.lowLoadedVoltages[1],
                record.windings[1].noLoadVoltage * 0.9 - record.windings[1].voltageDrop, 1e-9);
    EXPECT_NEAR(high.lowLoadedVoltages[1], 10.617, 0.001);
    EXPECT_NEAR(high.highestNoLoadVoltageRise, (15.2168 / 12 - 1) * 100, 0.01);
    EXPECT_NEAR(high.deepestLoadedVoltageDrop, (1 - 10.6168 / 12) * 100, 0.01);
}

// The high-mains numbers are those of the whole performance evaluation run on the design with
// the primary voltage and the flux density raised, to the last bit.
TEST(MainsTolerance, HighMainsIsTheWholeEvaluationAtTheRaisedVoltage) {
    DesignRecord record;
    initialiseRecord(record);
    ASSERT_EQ(runDesignPass(record,
                            testing::requirementOf(230, {{5, 1}, {9, 0.8}, {24, 0.5}, {48, 0.25}}),
                            {24, 1.1, 4, true})
                  .status,
              PassStatus::Accepted);
    for (const double percent : {5.0, 10.0, 15.0}) {
        const MainsTolerance high = evaluateMainsTolerance(record, percent);
        DesignRecord raised = record;
        raised.windings[0].voltage = high.highPrimaryVoltage;
        raised.fluxDensity = high.highFluxDensity;
        evaluatePerformance(raised);
        EXPECT_EQ(high.highCoreLoss, raised.coreLoss) << percent;
        EXPECT_EQ(high.highTotalLoss, raised.totalLoss) << percent;
        EXPECT_EQ(high.highTemperatureRise, raised.temperatureRise) << percent;
        EXPECT_EQ(high.highNoLoadCurrent, raised.noLoadCurrent) << percent;
    }
}

TEST(MainsTolerance, ZeroPercentGivesTheRecordsOwnNumbers) {
    const DesignRecord record = finishedWorkedDesign();
    const MainsTolerance same = evaluateMainsTolerance(record, 0);
    EXPECT_EQ(same.highCoreLoss, record.coreLoss);
    EXPECT_EQ(same.highTemperatureRise, record.temperatureRise);
    EXPECT_EQ(same.highNoLoadCurrent, record.noLoadCurrent);
    EXPECT_EQ(same.highNoLoadVoltages[1], record.windings[1].noLoadVoltage);
}

}  // namespace
}  // namespace trafo
