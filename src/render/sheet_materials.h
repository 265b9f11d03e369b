// What the winding sheet names of the materials beyond the design record, given by the program
// to the documents module.
#pragma once

#include <string>
#include <vector>

namespace trafo::render {

// What the sheet names beyond the record: the wire table the design took its wires from and
// the steel, each empty when it is the 1992 default's.
struct SheetMaterials {
    std::string wireTable;               // "iec-grade2 (DIN EN 60317-0-1:2014)"
    std::vector<std::string> wireNames;  // winding k's wire as the table names it, k from 0
    std::string steel;                   // "M400-50A, 1.70 W/kg at 1.0 T ..."
};

}  // namespace trafo::render
