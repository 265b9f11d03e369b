// The regulation of a secondary: how far its voltage rises from the rated load to no load, in
// per cent of the rated voltage, at nominal mains.
#pragma once

#include <algorithm>

#include "design/design_pass.h"
#include "design/design_record.h"

namespace trafo {

inline double regulationPercent(const Winding& secondary) {
    return 100 * (secondary.noLoadVoltage - secondary.voltage) / secondary.voltage;
}

// The secondaries of a record, 1..N (N as typed, read as the pass reads it).
inline int secondariesOf(const DesignRecord& record) {
    int count = 0;
    while (count < kMaxSecondaries && count + 1 <= record.secondaryCount) ++count;
    return count;
}

// The largest regulation of the record's secondaries; 0 without one.
inline double worstRegulation(const DesignRecord& record) {
    double worst = 0;
    // The secondaries as secondariesOf counts them, in the one loop.
    for (int k = 1; k <= kMaxSecondaries && k <= record.secondaryCount; ++k) {
        const double regulation = regulationPercent(record.windings[static_cast<std::size_t>(k)]);
        worst = k == 1 ? regulation : std::max(worst, regulation);
    }
    return worst;
}

}  // namespace trafo
