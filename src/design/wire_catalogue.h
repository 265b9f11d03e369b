// Tables of enamelled copper wires, the stored one among them, and the choice of each winding's
// wire.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "design/design_record.h"

namespace trafo {

struct WireGauge {
    double diameter;            // bare copper, mm
    double insulatedDiameter;   // over the enamel, mm
    double resistancePerMetre;  // ohm per m
};

// The size of the stored table; everything else asks the table it works on.
inline constexpr int kWireCount = 66;

// Rows 1 to size(), ascending by diameter, with the table's name and version.
class WireTable {
  public:
    WireTable(std::string name, std::string version, std::vector<WireGauge> rows);

    const std::string& name() const { return name_; }
    const std::string& version() const { return version_; }
    int size() const { return static_cast<int>(rows_.size()); }
    const WireGauge& row(int number) const { return rows_[static_cast<std::size_t>(number - 1)]; }

    // The first row whose diameter, allowed 5 % tolerance, reaches the required diameter.
    std::optional<int> find(double requiredDiameter) const;

    // A table of up to this many rows is searched in a fixed number of halvings, as the
    // stored one was when its size was known to the compiler.
    static constexpr std::size_t kSearchWidth = 128;

  private:
    std::string name_;
    std::string version_;
    std::vector<WireGauge> rows_;
    std::vector<double> reaches_;  // the largest double requirement each row meets
    // The reaches, then infinity up to kSearchWidth; unused for a larger table.
    std::array<double, kSearchWidth> searchReaches_{};
};

// The stored 1992 table of 66 wires, named "1992".
const WireTable& storedWireTable();

// Row `number` of the stored table, and the search in it.
inline const WireGauge& wireRow(int number) {
    return storedWireTable().row(number);
}
inline std::optional<int> findWire(double requiredDiameter) {
    return storedWireTable().find(requiredDiameter);
}

// What winding k needs at the record's current density, and the row that serves it.
struct WindingWire {
    double requiredDiameter = 0;
    std::optional<int> row;  // none when no wire is thick enough
};

WindingWire wireFor(const DesignRecord& record, double k,
                    const WireTable& table = storedWireTable());

// Stores the required diameter as record.requiredDiameter and, when there is a row, copies the
// table's wire into winding k (without one, the winding keeps its old wire fields).
void fitWire(DesignRecord& record, double k, const WindingWire& wire,
             const WireTable& table = storedWireTable());

// Serves winding k: wireFor and fitWire. Returns the row, or none.
std::optional<int> selectWireFor(DesignRecord& record, double k,
                                 const WireTable& table = storedWireTable());

// The wires of the windings 0..N in order, up to the first that has none: depends on nothing
// but the windings' currents and the current density, so a caller may keep a set and fit it
// again to a record with the same ones.
struct WireSet {
    const WireTable* table = nullptr;  // the rows' table
    std::array<WindingWire, kWindingSlots> windings{};
    bool complete = true;      // every winding 0..N has its wire
    double failedWinding = 0;  // the winding without a wire, when not complete
};

WireSet wiresFor(const DesignRecord& record, const WireTable& table = storedWireTable());

// Fits the set's wires to the windings in order, as serving them one by one would.
void fitWires(DesignRecord& record, const WireSet& set);

struct WireSelection {
    bool complete = true;      // every winding 0..N has its wire
    double failedWinding = 0;  // the winding without a wire, when not complete
};

// Serves the windings 0..N in order and calls onChosen(k) as soon as winding k has its wire;
// stops at the first winding for which there is none.
template <typename OnChosen>
WireSelection selectWires(DesignRecord& record, OnChosen&& onChosen,
                          const WireTable& table = storedWireTable()) {
    for (double k = 0; k <= record.secondaryCount; ++k) {
        if (!selectWireFor(record, k, table)) return WireSelection{false, k};
        onChosen(k);
    }
    return WireSelection{};
}

inline WireSelection selectWires(DesignRecord& record) {
    return selectWires(record, [](double) {});
}

}  // namespace trafo
