// The printed report of a design made on the command line, as the dialogue prints it, dated
// now, written as a document.
#pragma once

#include <string>
#include <vector>

#include "app/material_options.h"
#include "design/design_record.h"
#include "dialogue/report_stream.h"

namespace trafo {

// What the report names beyond the record: the wires of a table other than the 1992 one, and
// the leads' lines (none for a design of plain windings, whose report stays as it is).
ReportMaterials designReportMaterials(const MaterialChoice& materials, const DesignRecord& record,
                                      std::vector<std::string> leads);

// Written whole through the documents module; throws std::runtime_error saying why it cannot be.
void writeDesignReport(const DesignRecord& record, const ReportMaterials& materials,
                       const std::string& path);

}  // namespace trafo
