// The layer plan is read off the record: the layers and interlayers as the window check
// counted them, the heights in the same order as the build height is summed.
#include "design/layer_plan.h"

#include <algorithm>
#include <cmath>

#include "design/bill_of_materials.h"
#include "design/winding_build.h"
#include "design/winding_index.h"

namespace trafo {

LayerPlan layerPlan(const DesignRecord& record) {
    LayerPlan plan;
    plan.windowWidth = record.core.windowWidth;
    plan.windowHeight = record.core.windowHeight;
    plan.usableHeight = record.usableHeight;
    const BillOfMaterials bill = billOfMaterials(record);
    for (double k = 0; k <= record.secondaryCount; ++k) {
        const Winding& w = windingAt(record, k);
        WindingLayers layers;
        layers.winding = static_cast<int>(k);
        layers.turnsPerLayer =
            w.insulatedDiameter > 0 ? std::floor(record.core.windowWidth / w.insulatedDiameter) : 0;
        layers.lastLayerTurns = w.layers > 0 ? w.turns - (w.layers - 1) * layers.turnsPerLayer : 0;
        layers.layersCoverTurns = w.layers * layers.turnsPerLayer >= w.turns;
        layers.turnsOver = std::max(0.0, w.turns - w.layers * layers.turnsPerLayer);
        layers.copperHeight = w.insulatedDiameter * w.layers;
        layers.interlayerHeight = w.interlayerThickness * w.interlayerCount;
        layers.buildHeight = layers.copperHeight + layers.interlayerHeight;
        layers.insulationAbove = k + 1 <= record.secondaryCount ? insulationBetweenWindings() : 0;
        const auto index = static_cast<std::size_t>(k);
        if (index < bill.windings.size()) {
            layers.wireMetresWithSpare = bill.windings[index].lengthMetres * kWireSpare;
            layers.copperGrams = bill.windings[index].copperGrams;
        }
        plan.buildHeight += layers.buildHeight + layers.insulationAbove;
        plan.windings.push_back(layers);
    }
    plan.reserveHeight = plan.windowHeight - plan.buildHeight;
    return plan;
}

}  // namespace trafo
