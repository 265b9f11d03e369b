// The IEC 60317-0-1 and AWG tables against the figures of their sources, row by row.
#include "catalogue/wire_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace trafo {
namespace {

// Compares the built-in wire tables row by row with figures typed in here, then checks the look-up
// of tables by name and the naming of a record's windings. The expected arrays stand in table
// order, thinnest wire first, and table row n, counted from 1, is held against array entry n - 1.
// A row added to a table therefore needs its entry at the same place here.
struct IecCase {
    const char* nameGrade2;
    double bare;
    double grade1;  // maximum overall diameter, mm
    double grade2;
};

// DIN EN 60317-0-1:2014, maximum overall diameters.
constexpr IecCase kIec[] = {
    {"0.10 mm grade 2", 0.100, 0.117, 0.125}, {"0.125 mm grade 2", 0.125, 0.144, 0.154},
    {"0.16 mm grade 2", 0.160, 0.182, 0.194}, {"0.20 mm grade 2", 0.200, 0.226, 0.239},
    {"0.25 mm grade 2", 0.250, 0.281, 0.297}, {"0.315 mm grade 2", 0.315, 0.349, 0.367},
    {"0.40 mm grade 2", 0.400, 0.439, 0.459}, {"0.50 mm grade 2", 0.500, 0.544, 0.566},
    {"0.63 mm grade 2", 0.630, 0.679, 0.704}, {"0.71 mm grade 2", 0.710, 0.762, 0.789},
    {"0.80 mm grade 2", 0.800, 0.855, 0.884}, {"0.90 mm grade 2", 0.900, 0.959, 0.989},
    {"1.00 mm grade 2", 1.000, 1.062, 1.094}, {"1.12 mm grade 2", 1.120, 1.184, 1.217},
    {"1.25 mm grade 2", 1.250, 1.316, 1.349}, {"1.40 mm grade 2", 1.400, 1.468, 1.502},
    {"1.60 mm grade 2", 1.600, 1.670, 1.706}, {"1.80 mm grade 2", 1.800, 1.872, 1.909},
    {"2.00 mm grade 2", 2.000, 2.074, 2.112},
};

TEST(IecWireTables, EveryRowHasTheStandardsDiametersAndName) {
    const NamedWireTable& grade1 = *wireTableNamed("iec-grade1");
    const NamedWireTable& grade2 = *wireTableNamed("iec-grade2");
    // Both sizes are settled before the loop, which uses the row number to index kIec and to read
    // both tables.
    ASSERT_EQ(grade1.table.size(), static_cast<int>(std::size(kIec)));
    ASSERT_EQ(grade2.table.size(), static_cast<int>(std::size(kIec)));
    for (int row = 1; row <= grade2.table.size(); ++row) {
        const IecCase& c = kIec[row - 1];
        SCOPED_TRACE(c.nameGrade2);
        EXPECT_EQ(grade2.rowName(row), c.nameGrade2);
        // The two grades' names differ only in the last character: "0.50 mm grade 2" becomes "0.50
        // mm grade 1". This holds as long as the names end in the grade's single digit.
        std::string grade1Name = c.nameGrade2;
        grade1Name.back() = '1';
        EXPECT_EQ(grade1.rowName(row), grade1Name);
        EXPECT_DOUBLE_EQ(grade1.table.row(row).diameter, c.bare);
        EXPECT_DOUBLE_EQ(grade2.table.row(row).diameter, c.bare);
        EXPECT_DOUBLE_EQ(grade1.table.row(row).insulatedDiameter, c.grade1);
        EXPECT_DOUBLE_EQ(grade2.table.row(row).insulatedDiameter, c.grade2);
        // Annealed copper, 0.01724 ohm mm2/m.
        EXPECT_NEAR(grade2.table.row(row).resistancePerMetre * c.bare * c.bare * M_PI / 4, 0.01724,
                    1e-12);
    }
}

struct AwgCase {
    int gauge;
    double bare;     // 0.127 mm x 92^((36 - n) / 39), to 4 decimals
    double overall;  // bare + grade 2's enamel at the nearest IEC size
};

// Gauge 35 shows how close the nearest size can be: 0.1426 is 0.0174 from 0.160 but 0.0176 from
// 0.125, so it takes the enamel of 0.160, 0.194 - 0.160 = 0.034, which makes 0.1766.
constexpr AwgCase kAwg[] = {
    {38, 0.1007, 0.1257}, {37, 0.1131, 0.1421}, {36, 0.1270, 0.1560}, {35, 0.1426, 0.1766},
    {34, 0.1601, 0.1941}, {33, 0.1798, 0.2138}, {32, 0.2019, 0.2409}, {31, 0.2268, 0.2738},
    {30, 0.2546, 0.3016}, {29, 0.2859, 0.3379}, {28, 0.3211, 0.3731}, {27, 0.3606, 0.4196},
    {26, 0.4049, 0.4639}, {25, 0.4547, 0.5207}, {24, 0.5106, 0.5766}, {23, 0.5733, 0.6473},
    {22, 0.6438, 0.7178}, {21, 0.7229, 0.8019}, {20, 0.8118, 0.8958}, {19, 0.9116, 1.0006},
    {18, 1.0237, 1.1177}, {17, 1.1495, 1.2465}, {16, 1.2908, 1.3898}, {15, 1.4495, 1.5515},
    {14, 1.6277, 1.7337}, {13, 1.8278, 1.9368}, {12, 2.0525, 2.1645},
};

// Gauge numbers fall as the wire gets thicker, so row 1 is AWG 38 and row 27 is AWG 12.
TEST(AwgWireTable, GaugesThirtyEightToTwelveThinnestFirst) {
    const NamedWireTable& awg = *wireTableNamed("awg");
    ASSERT_EQ(awg.table.size(), static_cast<int>(std::size(kAwg)));
    for (int row = 1; row <= awg.table.size(); ++row) {
        const AwgCase& c = kAwg[row - 1];
        SCOPED_TRACE(c.gauge);
        EXPECT_EQ(awg.rowName(row), "AWG " + std::to_string(c.gauge));
        // Half a unit of the fourth decimal, since the expected figures are rounded there.
        EXPECT_NEAR(awg.table.row(row).diameter, c.bare, 0.00005);
        EXPECT_NEAR(awg.table.row(row).insulatedDiameter, c.overall, 0.00005);
    }
}

// At 36 the exponent is 0 and leaves 0.127 itself; at -3 it is 39 / 39 = 1, the full factor of 92.
TEST(AwgWireTable, FormulaMeetsItsFixedPoints) {
    EXPECT_DOUBLE_EQ(awgDiameter(36), 0.127);
    EXPECT_NEAR(awgDiameter(-3), 0.127 * 92, 1e-12);  // AWG 0000, 0.46 inch
}

TEST(WireTableNames, KnownNamesAndNoOthers) {
    // Every listed name must lead to a table that calls itself the same, so the list and the
    // look-up cannot drift apart.
    for (const std::string& name : wireTableNames()) {
        ASSERT_NE(wireTableNamed(name), nullptr) << name;
        EXPECT_EQ(wireTableNamed(name)->table.name(), name);
    }
    EXPECT_EQ(wireTableNamed("1992")->table.size(), storedWireTable().size());
    EXPECT_EQ(wireTableNamed("iec-grade3"), nullptr);
    EXPECT_EQ(wireTableNamed(""), nullptr);
}

// Both diameters must match a row. The two windings share the bare 0.5 and differ only in the
// insulated diameter, and only the first gets a name.
TEST(WireTableNames, WindingsNamedByTheirTablesRow) {
    const NamedWireTable& grade2 = *wireTableNamed("iec-grade2");
    DesignRecord record;
    // One secondary gives two names, one for each winding in use.
    record.secondaryCount = 1;
    record.windings[0].wireDiameter = 0.5;
    record.windings[0].insulatedDiameter = 0.566;
    record.windings[1].wireDiameter = 0.5;
    record.windings[1].insulatedDiameter = 0.544;  // grade 1's: not this table's wire
    const std::vector<std::string> names = windingWireNames(grade2, record);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "0.50 mm grade 2");
    // A winding without a match keeps its place with an empty name, so names[i] still belongs to
    // windings[i].
    EXPECT_EQ(names[1], "");
}

}  // namespace
}  // namespace trafo
