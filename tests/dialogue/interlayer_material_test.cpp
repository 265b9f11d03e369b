// The interlayer material texts of the winding page and the report, leading blanks included.
#include "dialogue/interlayer_material.h"

#include <gtest/gtest.h>

#include "../design/design_fixture.h"

namespace trafo {
namespace {

// The blanks in front belong to the text: one before a material, seven before "bez prokladu". The
// winding page places either kind at the same column, so these blanks decide where the words
// stand.
TEST(InterlayerMaterial, TextOfEachInterlayer) {
    EXPECT_EQ(interlayerMaterial(Interlayer::None), "       bez prokladu");
    EXPECT_EQ(interlayerMaterial(Interlayer::ThinWirePaper), " papir K30 CSN 502612");
    EXPECT_EQ(interlayerMaterial(Interlayer::MediumWirePaper), " papir S1 CSN 502621");
    EXPECT_EQ(interlayerMaterial(Interlayer::ThickWireBoard), " lepenka 0,1mm CSN 503178");
}

TEST(InterlayerMaterial, WorkedDesignWithAndWithoutInterlayers) {
    DesignRecord record = testing::workedDesign();
    testing::carryOn(record, DesignStep::Layers, DesignStep::Interlayers);
    // This form takes the record and a winding's index, 0 being the primary winding.
    EXPECT_EQ(interlayerMaterial(record, 0), " papir K30 CSN 502612");
    EXPECT_EQ(interlayerMaterial(record, 1), " lepenka 0,1mm CSN 503178");
    // The same two steps run again on the same record, now with the interlayers declined, so the
    // materials found by the first run must not remain.
    testing::carryOn(record, DesignStep::Layers, DesignStep::Interlayers, false);
    EXPECT_EQ(interlayerMaterial(record, 0), "       bez prokladu");
    EXPECT_EQ(interlayerMaterial(record, 1), "       bez prokladu");
}

}  // namespace
}  // namespace trafo
