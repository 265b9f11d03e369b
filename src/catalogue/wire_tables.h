// The wire tables one can buy from today besides the stored 1992 one: IEC 60317-0-1 grade 1
// and grade 2 enamelled round copper wire and AWG, each with the name of every wire as the
// table gives it ("0.50 mm grade 2", "AWG 24").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_record.h"
#include "design/wire_catalogue.h"

namespace trafo {

// A wire table and the name of each of its rows (names[0] is row 1's).
struct NamedWireTable {
    WireTable table;
    std::vector<std::string> names;

    const std::string& rowName(int number) const {
        return names[static_cast<std::size_t>(number - 1)];
    }
};

// The name of the stored table, and the default.
inline constexpr std::string_view kStoredWireTableName = "1992";

// Copper at 20 degrees C (IEC 60028), ohm mm2 per m: the resistance of the tables' wires.
inline constexpr double kCopperResistivity = 0.01724;

// The resistance per metre of a bare copper wire of this diameter (mm), ohm per m.
double copperResistancePerMetre(double diameter);

// The bare diameter of AWG gauge n in mm: 0.127 x 92^((36 - n) / 39).
double awgDiameter(int gauge);

// "iec-grade1", "iec-grade2", "awg", and "1992" (the stored table, its rows named by their
// bare diameter); nullptr for another name.
const NamedWireTable* wireTableNamed(std::string_view name);

// The names wireTableNamed knows, the stored one first.
const std::vector<std::string>& wireTableNames();

// The row of the table whose wire winding k of the record has, by its diameters; none when
// the winding's wire is not one of the table's.
std::optional<int> rowOfWinding(const WireTable& table, const DesignRecord& record, double k);

// The names of the wires of windings 0..N of the record, as the table names them ("" for a
// winding whose wire is not the table's).
std::vector<std::string> windingWireNames(const NamedWireTable& table, const DesignRecord& record);

}  // namespace trafo
