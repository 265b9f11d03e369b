// Field-by-field JSON image of the bill of materials.
#include "record_io/bill_json.h"

#include <cstddef>

namespace trafo {

// Copies the bill's figures into JSON without recomputing them, so the totals are those the bill
// holds, not sums of the entries. ordered_json keeps members in the order written here.
nlohmann::ordered_json billToJson(const BillOfMaterials& bill) {
    nlohmann::ordered_json windings = nlohmann::ordered_json::array();
    // Only the first windingCount slots are read; with none, windings stays an empty array.
    for (int k = 0; k < bill.windingCount; ++k) {
        const WindingMaterial& material = bill.windings[static_cast<std::size_t>(k)];
        windings.push_back(
            {{"lengthMetres", material.lengthMetres}, {"copperGrams", material.copperGrams}});
    }
    return {
        {"windings", windings},
        {"wireMetres", bill.wireMetres},
        {"copperGrams", bill.copperGrams},
        {"ironKilograms", bill.ironKilograms},
        {"totalKilograms", bill.totalKilograms},
    };
}

}  // namespace trafo
