// Wire lengths and masses against a hand calculation of the worked design.
#include "design/bill_of_materials.h"

#include <gtest/gtest.h>

#include "design_fixture.h"

namespace trafo {
namespace {

using testing::requirements;
using testing::workedDesign;

// Core 15: mean turn length 12.4 cm, iron 0.44 kg. Primary 1985 turns of 0.17 mm:
// 12.4 cm x 1985 = 246.14 m, pi/4 x 0.017^2 cm2 x 24614 cm x 8.96 g/cm3 = 50.06 g.
// Secondary 118 turns of 0.6 mm: 14.632 m, pi/4 x 0.06^2 cm2 x 1463.2 cm x 8.96 = 37.07 g.
TEST(BillOfMaterials, WorkedDesignMatchesTheHandCalculation) {
    const DesignRecord record = workedDesign();
    ASSERT_EQ(record.windings[0].turns, 1985);
    ASSERT_EQ(record.windings[1].turns, 118);
    const BillOfMaterials bill = billOfMaterials(record);
    EXPECT_EQ(bill.windingCount, 2);
    EXPECT_NEAR(bill.windings[0].lengthMetres, 246.14, 1e-9);
    EXPECT_NEAR(bill.windings[0].copperGrams, 50.06, 0.01);
    EXPECT_NEAR(bill.windings[1].lengthMetres, 14.632, 1e-9);
    EXPECT_NEAR(bill.windings[1].copperGrams, 37.07, 0.01);
    EXPECT_NEAR(bill.wireMetres, 260.772, 1e-9);
    EXPECT_NEAR(bill.copperGrams, 87.13, 0.02);
    EXPECT_EQ(bill.ironKilograms, 0.44);
    EXPECT_NEAR(bill.totalKilograms, 0.44 + bill.copperGrams / 1000, 1e-12);
    EXPECT_EQ(bill.windings[2].lengthMetres, 0);
}

TEST(BillOfMaterials, SevenSecondariesSumToTheTotals) {
    DesignRecord record =
        requirements(230, {{5, 1}, {6, 0.5}, {9, 0.8}, {12, 1}, {15, 0.4}, {24, 0.5}, {48, 0.25}});
    ASSERT_TRUE(testing::designToWires(record, 33, 1.1, 2.5).complete);
    const BillOfMaterials bill = billOfMaterials(record);
    ASSERT_EQ(bill.windingCount, 8);
    double metres = 0;
    double grams = 0;
    for (int k = 0; k < 8; ++k) {
        EXPECT_GT(bill.windings[static_cast<std::size_t>(k)].copperGrams, 0) << k;
        metres += bill.windings[static_cast<std::size_t>(k)].lengthMetres;
        grams += bill.windings[static_cast<std::size_t>(k)].copperGrams;
    }
    EXPECT_DOUBLE_EQ(bill.wireMetres, metres);
    EXPECT_DOUBLE_EQ(bill.copperGrams, grams);
    EXPECT_EQ(bill.ironKilograms, 6.92);
}

TEST(MaterialCost, CopperAndIronAtTheirPricesPerKilogram) {
    BillOfMaterials bill;
    bill.copperGrams = 500;
    bill.ironKilograms = 2;
    EXPECT_DOUBLE_EQ(materialCost(bill, 10, 3), 5 + 6);
    EXPECT_EQ(materialCost(bill, 0, 0), 0);
}

}  // namespace
}  // namespace trafo
