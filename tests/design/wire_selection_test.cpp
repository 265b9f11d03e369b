// The wire search with its 5 % tolerance, and the winding-by-winding selection.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "design/wire_catalogue.h"
#include "design_fixture.h"

namespace trafo {
namespace {

struct FindCase {
    double requiredDiameter;
    int row;
};

class FindWireTest : public ::testing::TestWithParam<FindCase> {};

// A row qualifies when its bare diameter times 1.05f is at least the requirement, so the wire
// taken may be up to 5 % thinner than asked for.
TEST_P(FindWireTest, TakesTheFirstRowThatReachesTheRequirement) {
    EXPECT_EQ(findWire(GetParam().requiredDiameter), GetParam().row);
}

// Row 16 is 0.17 mm and reaches about 0.1785, so it serves 0.17296; row 38 is 0.6 mm and reaches
// 0.63, so it serves 0.62. A requirement of 0 falls to row 1.
INSTANTIATE_TEST_SUITE_P(Cases, FindWireTest,
                         ::testing::Values(FindCase{0, 1}, FindCase{0.1679, 15},
                                           FindCase{0.17296, 16}, FindCase{0.5879, 37},
                                           FindCase{0.60401, 38}, FindCase{0.62, 38},
                                           FindCase{3.0, 66}, FindCase{3.4649, 66},
                                           // Row 47's reach, 1 x 1.05f, exactly: equality
                                           // qualifies.
                                           FindCase{1.0499999523162842, 47},
                                           // Row 16's reach, 0.17 x 1.05f, held in extended
                                           // precision, lies just below this double.
                                           FindCase{0.17849999189376833, 17}));

// The last row is 3.3 mm and reaches just under 3.465, between the 3.4649 found above and the
// 3.4651 here.
TEST(FindWire, NothingAboveTheThickestWire) {
    EXPECT_EQ(findWire(3.4651), std::nullopt);
    EXPECT_EQ(findWire(3.914), std::nullopt);
}

// Around every row's reach, held in extended precision, the search finds the row a scan from
// row 1 finds: the two doubles nearest the reach and their neighbours on either side.
TEST(FindWire, AgreesWithAScanAtEveryRowsReach) {
    // The plain linear search is the reference. Its product is formed in long double, since
    // rounding it to double could move a reach across the requirement it is compared with.
    auto scan = [](double required) -> std::optional<int> {
        for (int row = 1; row <= kWireCount; ++row) {
            if (static_cast<long double>(wireRow(row).diameter) * 1.05f >= required) return row;
        }
        return std::nullopt;
    };
    for (int row = 1; row <= kWireCount; ++row) {
        const long double reach = static_cast<long double>(wireRow(row).diameter) * 1.05f;
        // The cast may round up past the reach; stepping back leaves the largest double that does
        // not exceed it.
        double below = static_cast<double>(reach);
        while (static_cast<long double>(below) > reach) below = std::nextafter(below, 0.0);
        // Starting two doubles lower, the five steps run from two below to two above that value,
        // so both the last requirement the row meets and the first it misses are tried.
        double required = std::nextafter(std::nextafter(below, 0.0), 0.0);
        for (int step = 0; step < 5; ++step, required = std::nextafter(required, 10.0)) {
            EXPECT_EQ(findWire(required), scan(required)) << row << " " << required;
        }
    }
}

// Tables of other sizes, to either side of the width searched in fixed halvings: the search
// finds the row a scan finds, and nothing above the last row.
TEST(FindWire, AgreesWithAScanInTablesOfAnySize) {
    // Size 0 is the empty table, where every requirement must come back as no wire.
    for (const int size : {0, 1, 5, 127, 128, 129, 300}) {
        SCOPED_TRACE(size);
        std::vector<WireGauge> rows;
        for (int row = 1; row <= size; ++row) rows.push_back({0.01 * row, 0.012 * row, 1.0 / row});
        const WireTable table("sized", "test 1", rows);
        auto scan = [&](double required) -> std::optional<int> {
            for (int row = 1; row <= size; ++row) {
                if (static_cast<long double>(table.row(row).diameter) * 1.05f >= required) {
                    return row;
                }
            }
            return std::nullopt;
        };
        // One row past the end asks for more than the last row reaches.
        for (int row = 1; row <= size + 1; ++row) {
            // The double 1.05 is slightly more than 1.05f, so these three values lie just above
            // the row's own reach and call for the next row. The 1.025 value lies within reach,
            // and in long tables a lower row already meets it: at row 100 it is 1.025, which row
            // 98 reaches with 1.029.
            const double near = 0.01 * row * 1.05;
            for (const double required : {std::nextafter(near, 0.0), near,
                                          std::nextafter(near, 10.0), 0.01 * row * 1.025}) {
                EXPECT_EQ(table.find(required), scan(required)) << row << " " << required;
            }
        }
        EXPECT_EQ(table.find(1e9), std::nullopt);
        // Infinity must end as no wire too, not as an index beyond the table.
        EXPECT_EQ(table.find(std::numeric_limits<double>::infinity()), std::nullopt);
    }
}

TEST(WireCatalogue, RowsAsStored) {
    EXPECT_EQ(wireRow(1).diameter, 0.03);
    EXPECT_EQ(wireRow(16).insulatedDiameter, 0.2);
    EXPECT_EQ(wireRow(16).resistancePerMetre, 0.772);
    EXPECT_EQ(wireRow(38).resistancePerMetre, 0.062);
    EXPECT_EQ(wireRow(66).diameter, 3.3);
    EXPECT_EQ(wireRow(66).insulatedDiameter, 3.12);
    // The search depends on strictly rising diameters; with a row out of order, the first row that
    // reaches the requirement could be passed over.
    for (int row = 2; row <= kWireCount; ++row)
        EXPECT_LT(wireRow(row - 1).diameter, wireRow(row).diameter);
}

// The primary needs 0.17296 mm and gets 0.17, the secondary needs 0.60401 and gets 0.6, both
// through the tolerance. The record keeps one required diameter, that of the winding handled last.
TEST(SelectWires, WorkedDesignCopiesTheCatalogueWires) {
    const DesignRecord record = testing::workedDesign();
    EXPECT_EQ(record.windings[0].wireDiameter, 0.17);
    EXPECT_EQ(record.windings[0].insulatedDiameter, 0.2);
    EXPECT_EQ(record.windings[0].resistancePerMetre, 0.772);
    EXPECT_EQ(record.windings[1].wireDiameter, 0.6);
    EXPECT_EQ(record.windings[1].insulatedDiameter, 0.66);
    EXPECT_EQ(record.windings[1].resistancePerMetre, 0.062);
    EXPECT_NEAR(record.requiredDiameter, 0.60401, 5e-6);
}

TEST(SelectWires, ReportsEachWindingAsChosenAndStopsAtTheOneWithoutWire) {
    DesignRecord record = testing::requirements(230, {{12, 30}});
    // A marker no catalogue wire could leave, so that an untouched winding can be told from a
    // rewritten one.
    record.windings[1].wireDiameter = 42;
    ASSERT_EQ(testing::designTo(record, {33, 1, 2.5}, DesignStep::PrimaryCurrent).status,
              PassStatus::Accepted);
    EXPECT_EQ(record.windings[0].current, 2.046);
    // The requirement is 1.13 x sqrt(current / density): sqrt(2.046 / 2.5) x 1.13 = 1.0223, which
    // the 1 mm wire still reaches.
    EXPECT_NEAR(requiredDiameterOf(record, 0), 1.0223, 5e-5);

    std::vector<double> chosen;
    const WireSelection selection = selectWires(record, [&](double k) { chosen.push_back(k); });
    EXPECT_FALSE(selection.complete);
    EXPECT_EQ(selection.failedWinding, 1);
    // The callback runs only for a winding that got its wire, so the failed one is missing from
    // the list.
    EXPECT_EQ(chosen, std::vector<double>{0});
    EXPECT_EQ(record.windings[0].wireDiameter, 1);
    // The requirement that failed stays in the record, 1.13 x sqrt(30 / 2.5) = 3.914, while the
    // winding keeps its old wire.
    EXPECT_NEAR(record.requiredDiameter, 3.914, 5e-4);
    EXPECT_EQ(record.windings[1].wireDiameter, 42);
}

// 24 W at 0.5 V is already 48 A, and 1.13 x sqrt(48 / 5) = 3.50 mm is beyond the thickest wire.
// Winding 0 is a valid answer here, so failure has to be read from complete and not from a nonzero
// index.
TEST(SelectWires, PrimaryWithoutWireIsWindingZero) {
    DesignRecord record = testing::requirements(0.5, {{12, 2}});
    const WireSelection selection = testing::designToWires(record, 15, 1.16, 5);
    EXPECT_FALSE(selection.complete);
    EXPECT_EQ(selection.failedWinding, 0);
}

}  // namespace
}  // namespace trafo
