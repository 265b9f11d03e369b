// What the console's files share: the error numbers, the beep, the text cells' attribute byte.
#pragma once

#include <cstdint>

namespace trafo::console_detail {

inline constexpr int kBadArgument = 5;
inline constexpr int kOverflow = 6;

// 1193182 Hz timer clock divided by 1492, for 144 ticks of 1193182 / 2048 Hz.
inline constexpr double kBeepHertz = 1193182.0 / 1492.0;
inline constexpr double kBeepSeconds = 144.0 / (1193182.0 / 2048.0);
// 8 ticks of the 18.2 Hz clock, the first of them partial: on average half a tick.
inline constexpr double kBeepPauseSeconds = 7.5 / 18.2;

inline std::uint8_t attributeOf(int foreground, int background, bool blink) {
    return static_cast<std::uint8_t>((blink ? 0x80 : 0) | (background << 4) | foreground);
}

}  // namespace trafo::console_detail
