// The 66 standard enamelled copper wires and the choice of each winding's wire.
#pragma once

#include <array>
#include <optional>

#include "design/design_record.h"

namespace trafo {

struct WireGauge {
    double diameter;            // bare copper, mm
    double insulatedDiameter;   // over the enamel, mm
    double resistancePerMetre;  // ohm per m
};

inline constexpr int kWireCount = 66;

// Row `number` (1..66) of the catalogue, which ascends by diameter.
const WireGauge& wireRow(int number);

// The first row whose diameter, allowed 5 % tolerance, reaches the required diameter.
std::optional<int> findWire(double requiredDiameter);

// What winding k needs at the record's current density, and the row that serves it.
struct WindingWire {
    double requiredDiameter = 0;
    std::optional<int> row;  // none when no wire is thick enough
};

WindingWire wireFor(const DesignRecord& record, double k);

// Stores the required diameter as record.requiredDiameter and, when there is a row, copies its
// wire into winding k (without one, the winding keeps its old wire fields).
void fitWire(DesignRecord& record, double k, const WindingWire& wire);

// Serves winding k: wireFor and fitWire. Returns the row, or none.
std::optional<int> selectWireFor(DesignRecord& record, double k);

// The wires of the windings 0..N in order, up to the first that has none: depends on nothing
// but the windings' currents and the current density, so a caller may keep a set and fit it
// again to a record with the same ones.
struct WireSet {
    std::array<WindingWire, kWindingSlots> windings{};
    bool complete = true;      // every winding 0..N has its wire
    double failedWinding = 0;  // the winding without a wire, when not complete
};

WireSet wiresFor(const DesignRecord& record);

// Fits the set's wires to the windings in order, as serving them one by one would.
void fitWires(DesignRecord& record, const WireSet& set);

struct WireSelection {
    bool complete = true;      // every winding 0..N has its wire
    double failedWinding = 0;  // the winding without a wire, when not complete
};

// Serves the windings 0..N in order and calls onChosen(k) as soon as winding k has its wire;
// stops at the first winding for which there is none.
template <typename OnChosen>
WireSelection selectWires(DesignRecord& record, OnChosen&& onChosen) {
    for (double k = 0; k <= record.secondaryCount; ++k) {
        if (!selectWireFor(record, k)) return WireSelection{false, k};
        onChosen(k);
    }
    return WireSelection{};
}

inline WireSelection selectWires(DesignRecord& record) {
    return selectWires(record, [](double) {});
}

}  // namespace trafo
