// The total secondary power of the requirements.
#pragma once

#include "design/design_record.h"

namespace trafo {

inline constexpr double kMaxSecondaryPower = 2944;

// secondaryPower = round3 of the sum of current x voltage over the secondaries 1..N.
void computeSecondaryPower(DesignRecord& record);

// The limit is compared with the rounded power: 2944 W itself is within it.
inline bool isSecondaryPowerOverLimit(const DesignRecord& record) {
    return record.secondaryPower > kMaxSecondaryPower;
}

}  // namespace trafo
