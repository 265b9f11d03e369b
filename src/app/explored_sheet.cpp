/*
 * Gathers what a winding sheet needs besides the design record, taking the layer rule and
 * materials from the explorer's options.
 */
#include "app/explored_sheet.h"

#include "app/estimate_sheet_lines.h"
#include "app/sheet_materials.h"
#include "estimate/physical_estimate.h"

namespace trafo {

render::WindingSheetOptions exploredSheetOptions(const ExploreOptions& options,
                                                 const DesignRecord& record) {
    render::WindingSheetOptions sheet;
    sheet.rule = options.space.requirement.strictLayers ? LayerRule::Strict : LayerRule::Rule1992;
    // Without physical settings the sheet's estimate lines stay at their default; with them the
    // estimate is computed anew from the record.
    if (const auto& physical = options.space.physical) {
        sheet.estimateLines =
            estimateSheetLines(record, estimatePhysical(record, *physical), *physical);
    }
    sheet.materials = sheetMaterialsOf(options.materials, record);
    return sheet;
}

}  // namespace trafo
