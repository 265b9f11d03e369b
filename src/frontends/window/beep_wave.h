// The samples of the beep: a square wave as the PC speaker gives it.
#pragma once

#include <cstdint>
#include <vector>

namespace trafo {

// round(seconds * sampleRate) samples of a square wave of the given frequency, starting at
// +amplitude, each half period -amplitude then.
std::vector<std::int16_t> squareWave(double hertz, double seconds, int sampleRate,
                                     std::int16_t amplitude);

}  // namespace trafo
