// The bill of materials as a JSON object.
#pragma once

#include <nlohmann/json.hpp>

#include "design/bill_of_materials.h"

namespace trafo {

// `windings` from the primary on, each with lengthMetres and copperGrams, then the totals.
nlohmann::ordered_json billToJson(const BillOfMaterials& bill);

}  // namespace trafo
