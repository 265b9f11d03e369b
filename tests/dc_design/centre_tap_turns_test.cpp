// A centre-tapped winding is the plain winding of both halves' voltage with its turns made
// twice a half's whole turns; nothing else of the pass moves, and the tap is its middle turn.
#include <gtest/gtest.h>

#include <cmath>

#include "design/design_pass.h"
#include "design/design_record.h"
#include "design/winding_forms.h"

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

}  // namespace
}  // namespace trafo
