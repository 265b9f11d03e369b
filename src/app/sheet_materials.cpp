#include "app/sheet_materials.h"

#include <cstdio>

namespace trafo {

render::SheetMaterials sheetMaterialsOf(const MaterialChoice& materials,
                                        const DesignRecord& record) {
    render::SheetMaterials sheet;
    if (materials.wires) {
        sheet.wireTable =
            materials.wires->table.name() + " (" + materials.wires->table.version() + ")";
        sheet.wireNames = windingWireNames(*materials.wires, record);
    }
    char text[200];
    if (materials.steel) {
        std::snprintf(text, sizeof text,
                      "%s, %.2f W/kg at 1.0 T and %.2f W/kg at 1.5 T (50 Hz), %.2f kg/dm3: loss "
                      "number %.3f W/kg at %.0f Hz",
                      materials.steel->name, materials.steel->lossAt1T, materials.steel->lossAt15T,
                      materials.steel->density, record.lossNumber, record.mainsFrequency);
        sheet.steel = text;
    } else if (record.lossNumber != MainsSettings{}.lossNumber) {
        std::snprintf(text, sizeof text, "of loss number %.3f W/kg at %.0f Hz", record.lossNumber,
                      record.mainsFrequency);
        sheet.steel = text;
    }
    return sheet;
}

}  // namespace trafo
