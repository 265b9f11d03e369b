// What the winding sheet says beyond the design record (the materials' names, the layer rule,
// the estimate), given by the program to the documents module.
#pragma once

#include <string>
#include <vector>

#include "design/layer_plan.h"

namespace trafo::render {

// What the sheet names beyond the record: the wire table the design took its wires from and
// the steel, each empty when it is the 1992 default's.
struct SheetMaterials {
    std::string wireTable;               // "iec-grade2 (DIN EN 60317-0-1:2014)"
    std::vector<std::string> wireNames;  // winding k's wire as the table names it, k from 0
    std::string steel;                   // "M400-50A, 1.70 W/kg at 1.0 T ..."
};

// Everything the program tells the sheet beyond the record.
struct WindingSheetOptions {
    LayerRule rule = LayerRule::Rule1992;
    // The physical estimate's figures when the design is judged by it; none with the 1992 one.
    std::vector<std::string> estimateLines = {};
    SheetMaterials materials = {};
    // The leads of windings beyond plain ones (start marks, taps, halves, rectifiers), a line
    // each; none for plain windings.
    std::vector<std::string> leads = {};
};

}  // namespace trafo::render
