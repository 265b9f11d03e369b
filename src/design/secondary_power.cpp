// The total secondary power, summed as a double after each winding.
#include "design/secondary_power.h"

#include "design/winding_index.h"

namespace trafo {

void computeSecondaryPower(DesignRecord& record) {
    double sum = 0;
    for (double k = 1; k <= record.secondaryCount; ++k) {
        const Winding& secondary = windingAt(record, k);
        sum = static_cast<double>(static_cast<Extended>(sum) +
                                  static_cast<Extended>(secondary.current) * secondary.voltage);
    }
    record.secondaryPower = static_cast<double>(round3(sum));
}

}  // namespace trafo
