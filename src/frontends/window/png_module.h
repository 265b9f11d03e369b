// Screen pictures as PNG files, from the module trafo-png.so, which the program opens only when
// snapshots are written: libpng and zlib load with the module alone.
#pragma once

#include <string>

#include "console/screen.h"

namespace trafo {

// The screen drawn with the built-in console glyphs, as the bytes of a PNG file in `png`. On
// failure false, and the reason in `error`.
using ScreenPngFunction = bool (*)(const Screen& screen, std::string& png, std::string& error);

struct PngModule {
    ScreenPngFunction screenPng;
};

inline constexpr char kPngModuleName[] = "png";

}  // namespace trafo
