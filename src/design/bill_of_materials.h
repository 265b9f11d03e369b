// The materials a finished design takes: the length and copper mass of each winding's wire, the
// core's iron, and the totals.
#pragma once

#include <array>

#include "design/design_record.h"

namespace trafo {

inline constexpr int kMaxWindings = 8;  // the primary and up to 7 secondaries

struct WindingMaterial {
    double lengthMetres = 0;  // the core's mean turn length times the turns
    double copperGrams = 0;   // bare copper of the wire's nominal diameter
};

struct BillOfMaterials {
    std::array<WindingMaterial, kMaxWindings> windings{};  // index 0 the primary
    int windingCount = 0;                                  // the primary and the secondaries
    double wireMetres = 0;
    double copperGrams = 0;
    double ironKilograms = 0;
    double totalKilograms = 0;  // iron and copper
};

// Copper density in g/cm3.
inline constexpr double kCopperDensity = 8.96;

// The bill of a record whose windings have their turns and wires.
BillOfMaterials billOfMaterials(const DesignRecord& record);

// Material cost at the given prices per kilogram.
double materialCost(const BillOfMaterials& bill, double copperPricePerKg, double ironPricePerKg);

}  // namespace trafo
