/*
 * Runs the layer-fit calculation for windings 0 to floor(secondaryCount) against the core's window
 * width and gathers the results into an array, so a count of 2 yields three entries.
 */
#include "record_io/layer_fit_json.h"

#include "design/layer_plan.h"
#include "design/winding_index.h"

namespace trafo {

nlohmann::ordered_json layerFitJson(const DesignRecord& record) {
    nlohmann::ordered_json windings = nlohmann::ordered_json::array();
    for (double k = 0; k <= record.secondaryCount; ++k) {
        const LayerFit fit = layerFit(windingAt(record, k), record.core.windowWidth);
        windings.push_back({{"winding", static_cast<int>(k)},
                            {"turnsFit", fit.layersCoverTurns},
                            {"turnsOver", fit.turnsOver}});
    }
    return windings;
}

}  // namespace trafo
