// IEC 60317-0-1 grade 1 and grade 2 and AWG wire tables.
#include "catalogue/wire_tables.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "design/winding_index.h"

namespace trafo {

namespace {

// IEC 60317-0-1 (DIN EN 60317-0-1:2014): the nominal bare diameter and the maximum overall
// diameters of grade 1 and grade 2, mm. The R20 sizes from 0.10 to 2.00 mm a wire maker's data
// sheet lists.
struct IecSize {
    double nominal;
    double grade1;
    double grade2;
};

constexpr std::array<IecSize, 19> kIecSizes{{
    {0.100, 0.117, 0.125}, {0.125, 0.144, 0.154}, {0.160, 0.182, 0.194}, {0.200, 0.226, 0.239},
    {0.250, 0.281, 0.297}, {0.315, 0.349, 0.367}, {0.400, 0.439, 0.459}, {0.500, 0.544, 0.566},
    {0.630, 0.679, 0.704}, {0.710, 0.762, 0.789}, {0.800, 0.855, 0.884}, {0.900, 0.959, 0.989},
    {1.000, 1.062, 1.094}, {1.120, 1.184, 1.217}, {1.250, 1.316, 1.349}, {1.400, 1.468, 1.502},
    {1.600, 1.670, 1.706}, {1.800, 1.872, 1.909}, {2.000, 2.074, 2.112},
}};

// Gauge numbers fall as the wire gets thicker: 12 is about 2.05 mm and 38 about 0.101 mm. Both
// ends lie close to the ends of kIecSizes, so grade2Increase has a near size for each gauge
// between them.
constexpr int kThickestAwg = 12;
constexpr int kThinnestAwg = 38;

// "0.50", "0.125", "2.00": at least two decimals, more only when the size has them.
std::string nominalText(double nominal) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", nominal);
    std::string s = text;
    // One zero at most is dropped: 0.500 becomes "0.50" and 2.000 becomes "2.00", while 0.125
    // keeps its third decimal.
    if (s.back() == '0') s.pop_back();
    return s;
}

// Rows and names are filled in the same pass, because NamedWireTable::rowName relies on names[i]
// belonging to row i + 1. A grade other than 1 takes the grade 2 column.
NamedWireTable iecTable(const char* name, int grade) {
    std::vector<WireGauge> rows;
    std::vector<std::string> names;
    for (const IecSize& size : kIecSizes) {
        rows.push_back({size.nominal, grade == 1 ? size.grade1 : size.grade2,
                        copperResistancePerMetre(size.nominal)});
        names.push_back(nominalText(size.nominal) + " mm grade " + std::to_string(grade));
    }
    return {WireTable(name, "DIN EN 60317-0-1:2014", std::move(rows)), std::move(names)};
}

// The enamel of grade 2 at the IEC size nearest to the bare diameter.
double grade2Increase(double diameter) {
    // The strict comparison below keeps the thinner size on a tie. AWG 24, about 0.511 mm, is
    // nearest to 0.500, so its enamel adds 0.566 - 0.500 = 0.066 mm.
    const IecSize* nearest = &kIecSizes.front();
    for (const IecSize& size : kIecSizes) {
        if (std::abs(size.nominal - diameter) < std::abs(nearest->nominal - diameter))
            nearest = &size;
    }
    return nearest->grade2 - nearest->nominal;
}

NamedWireTable awgTable() {
    std::vector<WireGauge> rows;
    std::vector<std::string> names;
    // Counting down puts the thinnest wire in row 1, the same order as the IEC tables.
    for (int gauge = kThinnestAwg; gauge >= kThickestAwg; --gauge) {
        const double diameter = awgDiameter(gauge);
        rows.push_back(
            {diameter, diameter + grade2Increase(diameter), copperResistancePerMetre(diameter)});
        names.push_back("AWG " + std::to_string(gauge));
    }
    return {WireTable("awg", "ASTM B258, grade 2 enamel", std::move(rows)), std::move(names)};
}

NamedWireTable storedTable() {
    const WireTable& stored = storedWireTable();
    std::vector<std::string> names;
    // Rows are numbered from 1, hence the inclusive bound. %g drops trailing zeros, so a 0.5 mm
    // wire is "0.5 mm" here but "0.50 mm" in the IEC names.
    for (int row = 1; row <= stored.size(); ++row) {
        char text[32];
        std::snprintf(text, sizeof text, "%g mm", stored.row(row).diameter);
        names.emplace_back(text);
    }
    return {stored, std::move(names)};
}

}  // namespace

double copperResistancePerMetre(double diameter) {
    // Resistivity over the cross-section in mm2: for 0.5 mm that is 0.01724 / 0.19635, about
    // 0.0878 ohm per m.
    return kCopperResistivity / (std::numbers::pi / 4 * diameter * diameter);
}

double awgDiameter(int gauge) {
    return 0.127 * std::pow(92.0, (36.0 - gauge) / 39.0);
}

const NamedWireTable* wireTableNamed(std::string_view name) {
    // The first call builds the four tables, whichever name it asks for. They are static, so the
    // returned pointers stay valid and callers may keep them.
    static const NamedWireTable stored = storedTable();
    static const NamedWireTable grade1 = iecTable("iec-grade1", 1);
    static const NamedWireTable grade2 = iecTable("iec-grade2", 2);
    static const NamedWireTable awg = awgTable();
    if (name == kStoredWireTableName) return &stored;
    if (name == "iec-grade1") return &grade1;
    if (name == "iec-grade2") return &grade2;
    if (name == "awg") return &awg;
    return nullptr;
}

const std::vector<std::string>& wireTableNames() {
    static const std::vector<std::string> names{std::string(kStoredWireTableName), "iec-grade1",
                                                "iec-grade2", "awg"};
    return names;
}

std::optional<int> rowOfWinding(const WireTable& table, const DesignRecord& record, double k) {
    const Winding& winding = windingAt(record, k);
    for (int row = 1; row <= table.size(); ++row) {
        const WireGauge& gauge = table.row(row);
        // The diameters are compared exactly, so a winding matches only if it carries the table's
        // own values, not rounded ones. The overall diameter is needed too: a bare 0.500 mm wire
        // is in both IEC grades.
        if (gauge.diameter == winding.wireDiameter &&
            gauge.insulatedDiameter == winding.insulatedDiameter)
            return row;
    }
    return std::nullopt;
}

std::vector<std::string> windingWireNames(const NamedWireTable& table, const DesignRecord& record) {
    std::vector<std::string> names;
    // The bound is inclusive: with winding 0, two secondaries give three names. An unmatched
    // winding still adds an empty string, so names[k] stays the name for winding k.
    for (double k = 0; k <= record.secondaryCount; ++k) {
        const std::optional<int> row = rowOfWinding(table.table, record, k);
        names.push_back(row ? table.rowName(*row) : std::string());
    }
    return names;
}

}  // namespace trafo
