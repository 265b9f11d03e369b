// What the winding sheet of a design the explorer found says beyond its record: the layer rule,
// the estimate it was judged by and the materials it was made with.
#pragma once

#include "design/design_record.h"
#include "explore_output/explore_settings.h"
#include "render/sheet_materials.h"

namespace trafo {

render::WindingSheetOptions exploredSheetOptions(const ExploreOptions& options,
                                                 const DesignRecord& record);

}  // namespace trafo
