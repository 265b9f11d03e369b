// The stored core table, the smallest suitable core and the copy into the record.
#include "design/core_catalogue.h"

#include <gtest/gtest.h>

namespace trafo {
namespace {

// Checks the stored core table and the two functions that read it: the search for the smallest
// core that reaches a power, and the copy of a row into a design record. The fixture loads a
// catalogue of its own before each test. Core numbers run from 1 to kCoreCount and are what both
// functions exchange with their callers.
class CoreCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { loadCoreCatalogue(catalogue); }
    CoreCatalogue catalogue;
};

TEST_F(CoreCatalogueTest, RowsHoldTheTableValuesAsDoubles) {
    const CoreType& row = catalogue.row(15);
    EXPECT_EQ(row.ironArea, 5);
    EXPECT_EQ(row.column2, 3);
    EXPECT_EQ(row.magneticPathLength, 11.1);
    EXPECT_EQ(row.meanTurnLength, 12.4);
    EXPECT_EQ(row.ironMass, 0.44);
    EXPECT_EQ(row.efficiency, 0.75);
    EXPECT_EQ(row.windowHeight, 8.5);
    EXPECT_EQ(row.windowWidth, 22);
    EXPECT_EQ(row.name, "EI 20x25    ");
    EXPECT_EQ(row.coolingSurface, 115);
    EXPECT_EQ(row.ratedPower, 14.7);
    EXPECT_EQ(catalogue.row(39).ironMass, 13.85);
    EXPECT_EQ(catalogue.row(40).name, "EI 64x100 ");
}

// The padding is part of the stored name: the first 20 names are 12 characters long, the others
// 10.
TEST_F(CoreCatalogueTest, NamesKeepTheirTrailingBlanks) {
    for (int number = 1; number <= kCoreCount; ++number) {
        EXPECT_EQ(catalogue.row(number).name.size(), number <= 20 ? 12u : 10u) << number;
    }
}

// The first core that reaches a power is also the smallest only while the table stays in this
// order. Equal neighbours are allowed.
TEST_F(CoreCatalogueTest, RatedPowerNeverDecreases) {
    for (int number = 2; number <= kCoreCount; ++number) {
        EXPECT_LE(catalogue.row(number - 1).ratedPower, catalogue.row(number).ratedPower);
    }
}

// A rating equal to the power is enough: 14.7 still gives core 15, whose rated power is 14.7.
TEST_F(CoreCatalogueTest, SmallestSuitableCoreIsTheFirstThatReachesThePower) {
    EXPECT_EQ(smallestSuitableCore(catalogue, 0.3), 1);
    EXPECT_EQ(smallestSuitableCore(catalogue, 0.6), 3);
    EXPECT_EQ(smallestSuitableCore(catalogue, 0.7), 3);
    EXPECT_EQ(smallestSuitableCore(catalogue, 12), 15);
    EXPECT_EQ(smallestSuitableCore(catalogue, 14.7), 15);
    EXPECT_EQ(smallestSuitableCore(catalogue, 1884.001), 40);
    EXPECT_EQ(smallestSuitableCore(catalogue, 2944), 40);
}

// Core 40 goes in first, so a field the second copy missed would still show core 40's value.
TEST_F(CoreCatalogueTest, SelectCoreReplacesEveryCopiedFieldButNotRatedPower) {
    DesignRecord record;
    initialiseRecord(record);
    selectCore(record, catalogue, 40);
    selectCore(record, catalogue, 21);
    EXPECT_EQ(record.coreNumber, 21);
    const CoreType& row = catalogue.row(21);
    EXPECT_EQ(record.core.ironArea, row.ironArea);
    EXPECT_EQ(record.core.column2, row.column2);
    EXPECT_EQ(record.core.magneticPathLength, row.magneticPathLength);
    EXPECT_EQ(record.core.meanTurnLength, row.meanTurnLength);
    EXPECT_EQ(record.core.ironMass, row.ironMass);
    EXPECT_EQ(record.core.efficiency, row.efficiency);
    EXPECT_EQ(record.core.windowHeight, row.windowHeight);
    EXPECT_EQ(record.core.windowWidth, row.windowWidth);
    EXPECT_EQ(record.core.name, "EI 25x32  ");
    EXPECT_EQ(record.core.coolingSurface, row.coolingSurface);
    // The copy leaves the rated power out, so it still has its initial 0.
    EXPECT_EQ(record.core.ratedPower, 0);
}

}  // namespace
}  // namespace trafo
