// The windings beyond plain ones: a centre-tapped winding is the plain winding of both halves'
// voltage with its turns made twice a half's whole turns, its tap at the middle turn; a dual
// primary is the primary of both halves in series with the layers and insulation of two
// windings; a tapped primary is wound to its highest tap with the wire of its lowest.
#include "design/winding_forms.h"

#include <gtest/gtest.h>

#include <cmath>

#include "design/design_pass.h"
#include "design/design_record.h"
#include "design/winding_build.h"

namespace trafo {
namespace {

TEST(CentreTapTurns, TwiceTheHalfsWholeTurnsTheRestAsThePlainWinding) {
    for (const double voltage : {24.0, 12.6, 30.0, 9.0}) {
        SCOPED_TRACE(voltage);
        DesignRequirement requirement;
        requirement.primaryVoltage = 230;
        requirement.secondaryCount = 2;
        requirement.secondaries[0] = {voltage, 1};
        requirement.secondaries[1] = {voltage, 1};
        DesignRequirement tapped = requirement;
        tapped.forms.form[2] = WindingForm::CentreTapped;
        const DesignAnswers answers{25, 1.1, 3, true};
        DesignRecord plain;
        initialiseRecord(plain);
        ASSERT_EQ(runDesignPass(plain, requirement, answers).status, PassStatus::Accepted);
        DesignRecord centre;
        initialiseRecord(centre);
        ASSERT_EQ(runDesignPass(centre, tapped, answers).status, PassStatus::Accepted);
        const double half = std::floor(0.5 + plain.turnsPerVolt * (voltage / 2) * plain.dropFactor);
        EXPECT_EQ(centre.windings[2].turns, 2 * half);
        EXPECT_LE(std::abs(centre.windings[2].turns - plain.windings[2].turns), 1);
        EXPECT_EQ(centre.windings[1], plain.windings[1]);
        EXPECT_EQ(centre.windings[0].turns, plain.windings[0].turns);
        const CentreTap tap = centreTapOf(centre.windings[2]);
        EXPECT_EQ(tap.firstHalfTurns, half);
        EXPECT_EQ(tap.secondHalfTurns, half);
    }
}

TEST(CentreTapTurns, AnOddCountPutsTheExtraTurnInTheFirstHalf) {
    Winding winding;
    winding.turns = 237;
    const CentreTap tap = centreTapOf(winding);
    EXPECT_EQ(tap.firstHalfTurns, 119);
    EXPECT_EQ(tap.secondHalfTurns, 118);
}

DesignRecord passed(const DesignRequirement& requirement, const DesignAnswers& answers) {
    DesignRecord record;
    initialiseRecord(record);
    EXPECT_EQ(runDesignPass(record, requirement, answers).status, PassStatus::Accepted);
    return record;
}

DesignRequirement oneSecondary(double primaryVoltage) {
    DesignRequirement requirement;
    requirement.primaryVoltage = primaryVoltage;
    requirement.secondaryCount = 1;
    requirement.secondaries[0] = {12, 1};
    return requirement;
}

// A plain requirement with strict layers: each winding's layers are whole layers for every
// turn, ceil(turns / floor(width / insulated diameter)), where the 1992 rule counts fewer on
// some of these cores.
TEST(StrictLayers, ThePassCountsWholeLayersForEveryTurn) {
    int fewerBy1992 = 0;
    for (const int core : {18, 20, 22, 25, 28, 30}) {
        SCOPED_TRACE(core);
        const DesignAnswers answers{core, 1.1, 3, true};
        DesignRequirement strict = oneSecondary(230);
        strict.strictLayers = true;
        const DesignRecord strictRecord = passed(strict, answers);
        const DesignRecord rule1992 = passed(oneSecondary(230), answers);
        for (int k = 0; k <= 1; ++k) {
            const Winding& w = strictRecord.windings[static_cast<std::size_t>(k)];
            const double perLayer = std::floor(strictRecord.core.windowWidth / w.insulatedDiameter);
            EXPECT_EQ(w.layers, std::ceil(w.turns / perLayer)) << k;
            fewerBy1992 += rule1992.windings[static_cast<std::size_t>(k)].layers < w.layers;
        }
    }
    EXPECT_GT(fewerBy1992, 0);
}

TEST(DualPrimary, TheSeriesPrimaryWithTwoHalvesLayersAndTheInsulationBetweenThem) {
    for (const bool strict : {false, true}) {
        for (const int core : {18, 25, 30}) {
            SCOPED_TRACE(core);
            const DesignAnswers answers{core, 1.1, 3, true};
            DesignRequirement plainRequirement = oneSecondary(230);
            plainRequirement.strictLayers = strict;
            DesignRequirement dual = plainRequirement;
            dual.forms.form[0] = WindingForm::DualHalves;
            const DesignRecord plain = passed(plainRequirement, answers);
            const DesignRecord halves = passed(dual, answers);
            const Winding& p = plain.windings[0];
            const Winding& h = halves.windings[0];
            const double halfTurns = std::floor(115 * plain.turnsPerVolt + 0.5);
            EXPECT_EQ(h.turns, 2 * halfTurns);
            EXPECT_EQ(h.current, p.current);  // the current at 230 V, in series
            EXPECT_EQ(h.wireDiameter, p.wireDiameter);
            // Each half counted alone: the primary of a 115 V design has its turns.
            DesignRequirement halfRequirement = oneSecondary(115);
            halfRequirement.strictLayers = strict;
            const DesignRecord half = passed(halfRequirement, answers);
            ASSERT_EQ(half.windings[0].turns, halfTurns);
            DesignRecord halfWire = half;
            halfWire.windings[0].insulatedDiameter = h.insulatedDiameter;
            if (strict) {
                computeStrictLayers(halfWire);
            } else {
                computeLayers(halfWire);
            }
            EXPECT_EQ(h.layers, 2 * halfWire.windings[0].layers);
            EXPECT_EQ(h.interlayerCount, 2 * halfWire.windings[0].interlayerCount);
            // Stacked as two windings: one insulation between windings more than the windings
            // alone take.
            DesignRecord alone = halves;
            checkWindow(alone);
            EXPECT_DOUBLE_EQ(halves.buildHeight, alone.buildHeight + insulationBetweenWindings());
            EXPECT_EQ(halves.windings[1].turns, plain.windings[1].turns);
        }
    }
}

TEST(PrimaryTaps, WoundToTheHighestTapWithTheWireOfTheLowest) {
    const DesignAnswers answers{25, 1.1, 3, true};
    DesignRequirement tapped = oneSecondary(240);
    tapped.forms.primaryCurrentVoltage = 220;
    const DesignRecord record = passed(tapped, answers);
    const DesignRecord at220 = passed(oneSecondary(220), answers);
    const DesignRecord at230 = passed(oneSecondary(230), answers);
    const DesignRecord at240 = passed(oneSecondary(240), answers);
    EXPECT_EQ(record.windings[0].turns, at240.windings[0].turns);
    EXPECT_EQ(record.windings[0].current, at220.windings[0].current);
    EXPECT_EQ(record.windings[0].wireDiameter, at220.windings[0].wireDiameter);
    // The same flux density at every tap: each tap has the turns of a primary for its mains.
    EXPECT_EQ(primaryTapTurns(record, 220), at220.windings[0].turns);
    EXPECT_EQ(primaryTapTurns(record, 230), at230.windings[0].turns);
    EXPECT_EQ(record.windings[1].turns, at230.windings[1].turns);
}

}  // namespace
}  // namespace trafo
