// The winding sheet: the page a person winds the transformer from, as a PDF.
#pragma once

#include <string>
#include <vector>

#include "design/design_record.h"
#include "design/layer_plan.h"
#include "render/sheet_model.h"

namespace trafo::render {

// A4 portrait: the windings from the core outwards with everything needed to wind them, the
// insulation, the core and its window, a to-scale drawing of the window's cross-section and
// the check of the layers against the turns.
std::string renderWindingSheetPdf(const SheetModel& sheet);
std::string renderWindingSheetPdf(const DesignRecord& record, const LayerPlan& plan,
                                  const std::string& title);
// With a block of the windings' leads (start marks, taps, halves, rectifiers), a line each.
std::string renderWindingSheetPdf(const DesignRecord& record, const LayerPlan& plan,
                                  const std::string& title, const std::vector<std::string>& leads);

}  // namespace trafo::render
