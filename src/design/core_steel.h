// Constants of the core steel shared by the magnetic design and the performance evaluation.
#pragma once

namespace trafo {

// Core loss = B^2 * loss number * iron mass * this factor (W).
inline constexpr double kCoreLossFactor = 1.3f;

}  // namespace trafo
