// Layers, interlayer insulation, build height against the core window, and the height reserve.
#pragma once

#include "design/design_record.h"
#include "numeric/extended.h"

namespace trafo {

// Writes layers, interlayerCount and interlayerThickness of windings 0..N.
void computeLayers(DesignRecord& record);

// As computeLayers, but a winding gets as many layers as its turns fill at whole turns across
// the window width, so that every turn has its place in a layer.
void computeStrictLayers(DesignRecord& record);

// Takes the interlayer insulation out of windings 0..N; the layers stay.
void removeInterlayers(DesignRecord& record);

// Writes buildHeight and usableHeight; true when the windings fit the window.
bool checkWindow(DesignRecord& record);

// How much the build height exceeds the usable height, in % of the build height, one decimal.
Extended missingPercent(const DesignRecord& record);

// Writes heightReserve, the share of the window height left free, in %.
void computeHeightReserve(DesignRecord& record);

// The reserve as the dialogue shows it, rounded half up to one decimal.
Extended shownHeightReserve(const DesignRecord& record);

// The insulation between two neighbouring windings, mm: the sheets of varnished cloth.
double insulationBetweenWindings();

// The interlayer insulation of winding k: none, or the material for its wire class
// (0.03 mm paper, 0.065 mm paper, 0.1 mm pressboard).
enum class Interlayer { None, ThinWirePaper, MediumWirePaper, ThickWireBoard };
Interlayer interlayerOf(const DesignRecord& record, double k);

}  // namespace trafo
