// Wire lengths and masses of a finished design.
#include "design/bill_of_materials.h"

#include <algorithm>
#include <cstddef>
#include <numbers>

namespace trafo {

namespace {
constexpr double kCentimetresPerMetre = 100;
constexpr double kGramsPerKilogram = 1000;
}  // namespace

BillOfMaterials billOfMaterials(const DesignRecord& record) {
    BillOfMaterials bill;
    // The record keeps its count as a double; the clamp holds the converted number within the
    // array and always includes the primary.
    bill.windingCount = std::clamp(static_cast<int>(record.secondaryCount) + 1, 1, kMaxWindings);
    for (int k = 0; k < bill.windingCount; ++k) {
        const Winding& winding = record.windings[static_cast<std::size_t>(k)];
        WindingMaterial& material = bill.windings[static_cast<std::size_t>(k)];
        // The mean turn length is in centimetres: 20 cm times 500 turns is 10000 cm, or 100 m.
        material.lengthMetres = record.core.meanTurnLength * winding.turns / kCentimetresPerMetre;
        // mm2 times m is cm3.
        const double crossSection =
            std::numbers::pi / 4 * winding.wireDiameter * winding.wireDiameter;
        // A wire of 0.5 mm has about 0.196 mm2; over 100 m that is 19.6 cm3, or about 176 g of
        // copper.
        material.copperGrams = crossSection * material.lengthMetres * kCopperDensity;
        bill.wireMetres += material.lengthMetres;
        bill.copperGrams += material.copperGrams;
    }
    bill.ironKilograms = record.core.ironMass;
    bill.totalKilograms = bill.ironKilograms + bill.copperGrams / kGramsPerKilogram;
    return bill;
}

// Copper is held in grams but iron in kilograms, so only the copper is converted before its price
// applies.
double materialCost(const BillOfMaterials& bill, double copperPricePerKg, double ironPricePerKg) {
    return bill.copperGrams / kGramsPerKilogram * copperPricePerKg +
           bill.ironKilograms * ironPricePerKg;
}

}  // namespace trafo
