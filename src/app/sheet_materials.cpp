/*
 * Turns a material choice and a finished record into the texts a winding sheet prints about wire
 * and steel. The two parts are filled independently, and a part with nothing to say keeps its
 * initial value.
 */
#include "app/sheet_materials.h"

#include <cstdio>

#include "cli/command_line_text.h"

namespace trafo {

render::SheetMaterials sheetMaterialsOf(const MaterialChoice& materials,
                                        const DesignRecord& record) {
    render::SheetMaterials sheet;
    if (materials.wires) {
        sheet.wireTable =
            materials.wires->table.name() + " (" + materials.wires->table.version() + ")";
        sheet.wireNames = windingWireNames(*materials.wires, record);
    }
    // Both formats share this buffer; snprintf cuts a longer text to 199 bytes and terminates it.
    // A translated format must keep the same conversions in the same order, since the arguments
    // are fixed.
    char text[200];
    if (materials.steel) {
        std::snprintf(text, sizeof text,
                      cliText("%s, %.2f W/kg pri 1.0 T a %.2f W/kg pri 1.5 T (50 Hz), %.2f kg/dm3: "
                              "ztratove cislo %.3f W/kg pri %.0f Hz"),
                      materials.steel->name, materials.steel->lossAt1T, materials.steel->lossAt15T,
                      materials.steel->density, record.lossNumber, record.mainsFrequency);
        sheet.steel = text;
    } else if (record.lossNumber != MainsSettings{}.lossNumber) {
        std::snprintf(text, sizeof text, cliText("ztratoveho cisla %.3f W/kg pri %.0f Hz"),
                      record.lossNumber, record.mainsFrequency);
        sheet.steel = text;
    }
    return sheet;
}

}  // namespace trafo
