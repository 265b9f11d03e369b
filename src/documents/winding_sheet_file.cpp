#include "documents/winding_sheet_file.h"

#include "design/layer_plan.h"
#include "documents/design_title.h"
#include "documents/whole_file.h"
#include "render/sheet_winding.h"

namespace trafo {

std::string windingSheetPdf(const DesignRecord& record, LayerRule rule) {
    return render::renderWindingSheetPdf(record, layerPlan(record), designTitle(record), rule);
}

void writeWindingSheet(const DesignRecord& record, LayerRule rule, const std::string& path) {
    writeFileWhole(path, windingSheetPdf(record, rule));
}

void writeEstimatedWindingSheet(const DesignRecord& record, LayerRule rule,
                                const std::vector<std::string>& estimateLines,
                                const std::string& path) {
    writeFileWhole(path, render::renderWindingSheetPdf(record, layerPlan(record),
                                                       designTitle(record), rule, estimateLines));
}

}  // namespace trafo
