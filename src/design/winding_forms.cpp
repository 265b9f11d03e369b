#include "design/winding_forms.h"

#include <cmath>
#include <cstddef>

#include "design/winding_index.h"
#include "numeric/extended.h"

namespace trafo {

bool WindingForms::any() const {
    for (const WindingForm f : form) {
        if (f != WindingForm::Plain) return true;
    }
    return false;
}

bool WindingForms::centreTapped(double winding) const {
    if (!(winding >= 0 && winding < kWindingSlots)) return false;
    return form[static_cast<std::size_t>(winding)] == WindingForm::CentreTapped;
}

void evenCentreTappedTurns(DesignRecord& record, const WindingForms& forms) {
    for (double k = 1; k <= record.secondaryCount && k < kWindingSlots; ++k) {
        if (!forms.centreTapped(k)) continue;
        Winding& secondary = windingAt(record, k);
        const Extended half =
            floorOf(0.5L + (static_cast<Extended>(record.turnsPerVolt) * (secondary.voltage / 2)) *
                               record.dropFactor);
        secondary.turns = static_cast<double>(2 * half);
    }
}

CentreTap centreTapOf(const Winding& winding) {
    const double first = std::ceil(winding.turns / 2);
    return {first, winding.turns - first};
}

}  // namespace trafo
