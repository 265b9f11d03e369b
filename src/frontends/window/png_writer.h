// PNG files of rendered screens, as the window shows them.
#pragma once

#include <string>

#include "frontends/window/screen_renderer.h"

namespace trafo {

// Throws std::runtime_error naming the path when the file cannot be written.
void writePng(const RgbImage& image, const std::string& path);

// The PNG file's bytes; throws std::runtime_error when the image cannot be encoded.
std::string encodePng(const RgbImage& image);
// The bytes of the PNG file writeScreenPng writes.
std::string screenPng(const Screen& screen, const GlyphTable& glyphs);

// The screen rendered with blinking characters shown and a visible cursor drawn.
void writeScreenPng(const Screen& screen, const GlyphTable& glyphs, const std::string& path);

}  // namespace trafo
