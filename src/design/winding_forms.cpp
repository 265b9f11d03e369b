/*
 * Adjusts a design record for windings that are centre-tapped, split into two halves or fed at
 * several taps. Each step corrects what an ordinary design step has just written, so it must run
 * after that step: turns first, then primary current, layers and the window check. The forms are
 * only read, and a plain winding passes through unchanged.
 */
#include "design/winding_forms.h"

#include <cmath>
#include <cstddef>

#include "design/magnetic_design.h"
#include "design/winding_build.h"
#include "design/winding_index.h"
#include "numeric/extended.h"

namespace trafo {

bool WindingForms::any() const {
    if (primaryCurrentVoltage != 0) return true;
    for (const WindingForm f : form) {
        if (f != WindingForm::Plain) return true;
    }
    return false;
}

bool WindingForms::centreTapped(double winding) const {
    // The range is checked before the cast, since converting a negative or NaN double to an index
    // is undefined.
    if (!(winding >= 0 && winding < kWindingSlots)) return false;
    return form[static_cast<std::size_t>(winding)] == WindingForm::CentreTapped;
}

void evenCentreTappedTurns(DesignRecord& record, const WindingForms& forms) {
    if (forms.dualPrimary()) {
        Winding& primary = record.windings[0];
        // Rounding the half and then doubling keeps the total even. At 230 V and 3.5 turns per
        // volt, a half is 402.5, rounded up to 403, so the primary gets 806 turns instead of 805.
        const Extended half =
            floorOf(static_cast<Extended>(primary.voltage / 2) * record.turnsPerVolt + 0.5L);
        primary.turns = static_cast<double>(2 * half);
    }
    for (double k = 1; k <= record.secondaryCount && k < kWindingSlots; ++k) {
        if (!forms.centreTapped(k)) continue;
        Winding& secondary = windingAt(record, k);
        const Extended half =
            floorOf(0.5L + (static_cast<Extended>(record.turnsPerVolt) * (secondary.voltage / 2)) *
                               record.dropFactor);
        secondary.turns = static_cast<double>(2 * half);
    }
}

void primaryCurrentAtLowestTap(DesignRecord& record, const WindingForms& forms) {
    if (!(forms.primaryCurrentVoltage > 0)) return;
    Winding& primary = record.windings[0];
    const double voltage = primary.voltage;
    // The voltage is swapped only for this calculation and put back afterwards, because the record
    // must keep the voltage of the whole winding.
    primary.voltage = forms.primaryCurrentVoltage;
    computePrimaryCurrent(record);
    primary.voltage = voltage;
}

void layersOfHalves(DesignRecord& record, const WindingForms& forms, bool strict) {
    if (!forms.dualPrimary()) return;
    // The halves are counted as the primary alone of half the turns, then stacked.
    DesignRecord half = record;
    // With no secondaries the layer loops touch winding 0 alone, and working on a copy leaves the
    // record's other windings as they are.
    half.secondaryCount = 0;
    half.windings[0].turns = centreTapOf(record.windings[0]).firstHalfTurns;
    if (strict) {
        computeStrictLayers(half);
    } else {
        computeLayers(half);
    }
    Winding& primary = record.windings[0];
    const Winding& each = half.windings[0];
    primary.layers = 2 * each.layers;
    // Doubling the count leaves out the gap between the halves: two halves of 3 layers have 4
    // interlayers, not 5.
    primary.interlayerCount = 2 * each.interlayerCount;
    primary.interlayerThickness = each.interlayerThickness;
}

bool checkWindowWithHalves(DesignRecord& record, const WindingForms& forms) {
    const bool fits = checkWindow(record);
    if (!forms.dualPrimary()) return fits;
    // checkWindow has already stored its own total, so the extra insulation is added to that and
    // the fit is judged again.
    record.buildHeight = static_cast<double>(static_cast<Extended>(record.buildHeight) +
                                             insulationBetweenWindings());
    return !(record.usableHeight < record.buildHeight);
}

double primaryTapTurns(const DesignRecord& record, double voltage) {
    return static_cast<double>(
        floorOf(static_cast<Extended>(voltage) * record.turnsPerVolt + 0.5L));
}

CentreTap centreTapOf(const Winding& winding) {
    // Seven turns split into 4 and 3.
    const double first = std::ceil(winding.turns / 2);
    return {first, winding.turns - first};
}

}  // namespace trafo
