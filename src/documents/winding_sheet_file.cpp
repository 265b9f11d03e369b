#include "documents/winding_sheet_file.h"

#include "design/layer_plan.h"
#include "documents/design_title.h"
#include "documents/whole_file.h"
#include "render/sheet_winding.h"

namespace trafo {

std::string windingSheetPdf(const DesignRecord& record,
                            const render::WindingSheetOptions& options) {
    return render::renderWindingSheetPdf(record, layerPlan(record), designTitle(record), options);
}

void writeWindingSheet(const DesignRecord& record, const render::WindingSheetOptions& options,
                       const std::string& path) {
    writeFileWhole(path, windingSheetPdf(record, options));
}

}  // namespace trafo
