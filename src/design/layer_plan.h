// How each winding lies in the core window, for the person who winds it: turns per full layer,
// the turns of the last layer, and the heights the windings and the insulation take up.
#pragma once

#include <vector>

#include "design/design_record.h"

namespace trafo {

inline constexpr double kWireSpare = 1.1;  // wire to have at hand: 10 % over the wound length

struct WindingLayers {
    int winding = 0;              // 0 the primary
    double turnsPerLayer = 0;     // whole turns across the window width
    double lastLayerTurns = 0;    // what is left for the last layer
    double copperHeight = 0;      // mm: the layers of insulated wire
    double interlayerHeight = 0;  // mm: the sheets between them
    double buildHeight = 0;       // mm: the two together
    double insulationAbove = 0;   // mm: between this winding and the next; 0 for the outermost
    // The layers times the turns per layer reach the turns. The record counts a last layer
    // from a tenth of the width, so a winding can have a few turns more than its layers hold.
    bool layersCoverTurns = false;
    double turnsOver = 0;  // turns the layers do not hold
    double wireMetresWithSpare = 0;
    double copperGrams = 0;
};

struct LayerPlan {
    std::vector<WindingLayers> windings;  // in winding order, from the core outwards
    double windowWidth = 0;               // mm
    double windowHeight = 0;              // mm
    double usableHeight = 0;              // mm
    double buildHeight = 0;               // mm: the windings and the insulation between them
    double reserveHeight = 0;             // mm: the window height left free
};

// The plan of a record whose windings have their wires, layers and interlayers.
LayerPlan layerPlan(const DesignRecord& record);

// How the layers of the windings were counted: the dialogue's rule, which takes a last layer only
// from a tenth of the width, or whole layers for every turn (computeStrictLayers).
enum class LayerRule { Rule1992, Strict };

// Whether a winding's turns fit its layers, as the plan counts them, without the rest of it.
struct LayerFit {
    double turnsPerLayer = 0;
    bool layersCoverTurns = false;
    double turnsOver = 0;
};
LayerFit layerFit(const Winding& winding, double windowWidth);

}  // namespace trafo
