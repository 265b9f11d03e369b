// The layer plan is read off the record: the layers and interlayers as the window check
// counted them, the heights in the same order as the build height is summed.
#include "design/layer_plan.h"

#include <algorithm>
#include <cmath>

#include "design/bill_of_materials.h"
#include "design/winding_build.h"
#include "design/winding_index.h"

namespace trafo {

// Works out from a finished record how its windings fill the core window. A single winding's fit
// comes first, from whole turns across the width, and the plan then stacks the windings from the
// core outwards, adding their heights up. With a width of 30 and an insulated diameter of 0.7 a
// layer holds 42 turns, so 130 turns in 3 layers leave 4 over. A diameter of 0 gives 0 turns per
// layer.
LayerFit layerFit(const Winding& w, double windowWidth) {
    LayerFit fit;
    fit.turnsPerLayer = w.insulatedDiameter > 0 ? std::floor(windowWidth / w.insulatedDiameter) : 0;
    fit.layersCoverTurns = w.layers * fit.turnsPerLayer >= w.turns;
    fit.turnsOver = std::max(0.0, w.turns - w.layers * fit.turnsPerLayer);
    return fit;
}

LayerPlan layerPlan(const DesignRecord& record) {
    LayerPlan plan;
    plan.windowWidth = record.core.windowWidth;
    plan.windowHeight = record.core.windowHeight;
    plan.usableHeight = record.usableHeight;
    const BillOfMaterials bill = billOfMaterials(record);
    // The count may carry a fraction: 2.5 takes in windings 0, 1 and 2.
    for (double k = 0; k <= record.secondaryCount; ++k) {
        const Winding& w = windingAt(record, k);
        WindingLayers layers;
        layers.winding = static_cast<int>(k);
        const LayerFit fit = layerFit(w, record.core.windowWidth);
        layers.turnsPerLayer = fit.turnsPerLayer;
        // Exceeds a full layer when the layers fall short: 130 - 2 * 42 = 46.
        layers.lastLayerTurns = w.layers > 0 ? w.turns - (w.layers - 1) * layers.turnsPerLayer : 0;
        layers.layersCoverTurns = fit.layersCoverTurns;
        layers.turnsOver = fit.turnsOver;
        layers.copperHeight = w.insulatedDiameter * w.layers;
        layers.interlayerHeight = w.interlayerThickness * w.interlayerCount;
        layers.buildHeight = layers.copperHeight + layers.interlayerHeight;
        layers.insulationAbove = k + 1 <= record.secondaryCount ? insulationBetweenWindings() : 0;
        const auto index = static_cast<std::size_t>(k);
        // A winding the bill does not list keeps 0 for wire and copper.
        if (index < bill.windings.size()) {
            layers.wireMetresWithSpare = bill.windings[index].lengthMetres * kWireSpare;
            layers.copperGrams = bill.windings[index].copperGrams;
        }
        plan.buildHeight += layers.buildHeight + layers.insulationAbove;
        plan.windings.push_back(layers);
    }
    // Negative when the build is higher than the window.
    plan.reserveHeight = plan.windowHeight - plan.buildHeight;
    return plan;
}

}  // namespace trafo
