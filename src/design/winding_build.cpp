// Winding build: layers across the window width, heights stacked up the window height.
#include "design/winding_build.h"

#include <cmath>

#include "design/winding_index.h"

namespace trafo {

namespace {

constexpr double kLastLayerFill = 0.9f;  // a last layer counts from a tenth of the width
constexpr double kThinWireLimit = 0.25f;
constexpr double kThickWireLimit = 0.5f;
// These three thicknesses also identify the material: interlayerOf compares the stored value with
// them exactly, so a winding must hold them unaltered.
constexpr double kThinWireInterlayer = 0.03f;
constexpr double kMediumWireInterlayer = 0.065f;
constexpr double kThickWireInterlayer = 0.1f;
constexpr double kWindingInsulationSheets = 2;
constexpr double kWindingInsulationThickness = 0.1f;
constexpr double kUsableShare = 0.9f;

// The limits fall on different sides: 0.25 mm still counts as thin, while 0.5 mm already counts as
// thick.
double interlayerThicknessFor(double wireDiameter) {
    if (wireDiameter <= kThinWireLimit) return kThinWireInterlayer;
    if (wireDiameter < kThickWireLimit) return kMediumWireInterlayer;
    return kThickWireInterlayer;
}

void setInterlayers(Winding& winding) {
    // Zero layers needs its own case, because layers - 1 would give a count of -1.
    if (winding.layers == 0 || winding.layers == 1) {
        winding.interlayerCount = 0;
        winding.interlayerThickness = 0;
    } else {
        winding.interlayerCount = winding.layers - 1;
        winding.interlayerThickness = interlayerThicknessFor(winding.wireDiameter);
    }
}

// Whole layers for every turn; a wire wider than the window takes a layer a turn, which no
// window holds.
double strictLayers(const Winding& winding, double windowWidth) {
    // The negated comparisons here and below also catch a NaN, which would pass a plain <= 0 or <
    // 1 test.
    if (!(winding.turns > 0)) return 0;
    const double turnsPerLayer =
        winding.insulatedDiameter > 0 ? std::floor(windowWidth / winding.insulatedDiameter) : 0;
    if (!(turnsPerLayer >= 1)) return std::ceil(winding.turns);
    // With a 30 mm window and 0.8 mm wire, 37 turns fit a layer, so 75 turns need 3 layers.
    double layers = std::ceil(winding.turns / turnsPerLayer);
    if (layers * turnsPerLayer < winding.turns) ++layers;  // the quotient rounded down
    return layers;
}

}  // namespace

void computeLayers(DesignRecord& record) {
    for (double k = 0; k <= record.secondaryCount; ++k) {
        Winding& winding = windingAt(record, k);
        const Extended widths = (static_cast<Extended>(winding.insulatedDiameter) * winding.turns) /
                                record.core.windowWidth;
        // The turns are taken as one continuous width, so partial turns count across layers. A
        // width of 3.05 windows gives floor(3.95) = 3 layers and 3.2 gives floor(4.1) = 4; below
        // about a tenth of the window the result is 0. The 75 turns of 0.8 mm that strictLayers
        // puts in 3 layers of a 30 mm window get 2 here.
        winding.layers = static_cast<double>(floorOf(kLastLayerFill + widths));
        setInterlayers(winding);
    }
}

void computeStrictLayers(DesignRecord& record) {
    for (double k = 0; k <= record.secondaryCount; ++k) {
        Winding& winding = windingAt(record, k);
        winding.layers = strictLayers(winding, record.core.windowWidth);
        setInterlayers(winding);
    }
}

// Call it after the layers are counted, since both counting functions write the interlayers again.
// With these fields at zero, checkWindow adds nothing for them and interlayerOf reports None.
void removeInterlayers(DesignRecord& record) {
    for (double k = 0; k <= record.secondaryCount; ++k) {
        Winding& winding = windingAt(record, k);
        winding.interlayerCount = 0;
        winding.interlayerThickness = 0;
    }
}

bool checkWindow(DesignRecord& record) {
    // The height is built up in the record itself and stored as a double after each winding, so it
    // must start from zero on every call.
    record.buildHeight = 0;
    for (double k = 0; k <= record.secondaryCount; ++k) {
        const Winding& winding = windingAt(record, k);
        record.buildHeight = static_cast<double>(
            (static_cast<Extended>(winding.insulatedDiameter) * winding.layers +
             record.buildHeight) +
            static_cast<Extended>(winding.interlayerThickness) * winding.interlayerCount);
    }
    record.usableHeight =
        static_cast<double>(static_cast<Extended>(record.core.windowHeight) * kUsableShare);
    // One insulation for each secondary fills the gaps between N + 1 stacked windings: three
    // secondaries add 3 x 2 x 0.1 = 0.6 mm.
    record.buildHeight = static_cast<double>(
        (static_cast<Extended>(record.secondaryCount) * kWindingInsulationSheets) *
            kWindingInsulationThickness +
        record.buildHeight);
    // A build exactly as high as the usable height still fits.
    return !(record.usableHeight < record.buildHeight);
}

// Needs the heights from checkWindow and a build height other than zero. A build of 30 mm against
// 20 mm usable gives 33.33, rounded to 33.3 %; the result is negative when there is room to spare.
Extended missingPercent(const DesignRecord& record) {
    const Extended share =
        ((static_cast<Extended>(record.buildHeight) - record.usableHeight) / record.buildHeight) *
        100;
    return floorOf(10 * share + 0.5L) / 10;
}

// Measured against the full window height, not the usable nine tenths, so a build that just fits
// still shows about 10 %. It reads the build height, so checkWindow comes first.
void computeHeightReserve(DesignRecord& record) {
    const double reserve = static_cast<double>(
        (100 * (static_cast<Extended>(record.core.windowHeight) - record.buildHeight)) /
        record.core.windowHeight);
    record.heightReserve = static_cast<double>(round3(reserve));
}

Extended shownHeightReserve(const DesignRecord& record) {
    return floorOf(10 * static_cast<Extended>(record.heightReserve) + 0.5L) / 10;
}

// The same product that checkWindow adds for each secondary, so the two stay in step.
double insulationBetweenWindings() {
    return static_cast<double>(static_cast<Extended>(kWindingInsulationSheets) *
                               kWindingInsulationThickness);
}

Interlayer interlayerOf(const DesignRecord& record, double k) {
    const Winding& winding = windingAt(record, k);
    if (winding.interlayerCount == 0) return Interlayer::None;
    // Exact comparison works because setInterlayers stores these very constants. A thickness
    // written as the double 0.03 would not match, as the constant comes from a float.
    if (winding.interlayerThickness == kThinWireInterlayer) return Interlayer::ThinWirePaper;
    if (winding.interlayerThickness == kMediumWireInterlayer) return Interlayer::MediumWirePaper;
    if (winding.interlayerThickness == kThickWireInterlayer) return Interlayer::ThickWireBoard;
    return Interlayer::None;
}

}  // namespace trafo
