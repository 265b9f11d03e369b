// What `trafo catalogue` prints: the catalogues and wire tables known, and the cores of one
// catalogue or the wires of one wire table as a table, CSV or JSON.
#pragma once

#include <ostream>

#include "catalogue/wire_tables.h"
#include "design/core_catalogue.h"

namespace trafo {

void writeKnownCatalogues(std::ostream& out);

// The CSV and the JSON carry every figure of a core under its field's name (those of the
// record's core, with ratedPower and the bobbin's figures), in its shortest decimal.
void writeCoreTable(std::ostream& out, const CoreCatalogue& catalogue);
void writeCoreCsv(std::ostream& out, const CoreCatalogue& catalogue);
void writeCoreJson(std::ostream& out, const CoreCatalogue& catalogue);

// The CSV and the JSON are wire files (name, diameter, insulatedDiameter, resistancePerMetre)
// that read back as the same table.
void writeWireTable(std::ostream& out, const NamedWireTable& wires);
void writeWireCsv(std::ostream& out, const NamedWireTable& wires);
void writeWireJson(std::ostream& out, const NamedWireTable& wires);

}  // namespace trafo
