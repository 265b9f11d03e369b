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

// Serves winding k: stores its required diameter as record.requiredDiameter and, when a wire
// reaches it, copies the wire into the winding. Returns the row, or none when no wire is thick
// enough (the winding keeps its old wire fields).
std::optional<int> selectWireFor(DesignRecord& record, double k);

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
