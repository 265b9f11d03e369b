// Square-wave sample generation for the beep.
#include "frontends/window/beep_wave.h"

#include <algorithm>
#include <cmath>

namespace trafo {

std::vector<std::int16_t> squareWave(double hertz, double seconds, int sampleRate,
                                     std::int16_t amplitude) {
    const auto count = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
    std::vector<std::int16_t> samples(count);
    const auto low = static_cast<std::int16_t>(-amplitude);
    for (std::size_t i = 0; i < count; ++i) {
        // Phase in periods; computed from i, so no error piles up over the tone.
        const double phase = static_cast<double>(i) * hertz / sampleRate;
        samples[i] = phase - std::floor(phase) < 0.5 ? amplitude : low;
    }
    return samples;
}

}  // namespace trafo
