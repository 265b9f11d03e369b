/*
 * Renders the whole sheet in memory before writeFileWhole touches the path, so a render that
 * throws leaves an earlier file as it was.
 */
#include "documents/winding_sheet_file.h"

#include "design/layer_plan.h"
#include "documents/design_title.h"
#include "documents/whole_file.h"
#include "render/sheet_winding.h"

namespace trafo {

// The path's ending is not checked here; isWindingSheetPath is a separate call.
void writeWindingSheet(const DesignRecord& record, const std::string& path) {
    writeFileWhole(path,
                   render::renderWindingSheetPdf(record, layerPlan(record), designTitle(record)));
}

void writeWindingSheetWithLeads(const DesignRecord& record, const std::vector<std::string>& leads,
                                const std::string& path) {
    // Durability is left at Synced, so the rename waits for the disk.
    writeFileWhole(
        path, render::renderWindingSheetPdf(record, layerPlan(record), designTitle(record), leads));
}

}  // namespace trafo
