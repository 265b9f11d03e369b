// What the winding sheet of `trafo design --sheet` and `trafo explore --sheet` names of the
// materials a design was made with.
#pragma once

#include "catalogue/material_choice.h"
#include "design/design_record.h"
#include "render/sheet_materials.h"

namespace trafo {

// The wire table and each winding's wire by its name when a table was chosen; the steel grade
// with its figures, or else a loss number other than the default, with the record's loss number
// and frequency. Empty for the 1992 defaults, whose sheet stays as it is.
render::SheetMaterials sheetMaterialsOf(const MaterialChoice& materials,
                                        const DesignRecord& record);

}  // namespace trafo
