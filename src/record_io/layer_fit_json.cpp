#include "record_io/layer_fit_json.h"

namespace trafo {

nlohmann::ordered_json layerFitJson(const LayerPlan& plan) {
    nlohmann::ordered_json windings = nlohmann::ordered_json::array();
    for (const WindingLayers& w : plan.windings) {
        windings.push_back(
            {{"winding", w.winding}, {"turnsFit", w.layersCoverTurns}, {"turnsOver", w.turnsOver}});
    }
    return windings;
}

}  // namespace trafo
