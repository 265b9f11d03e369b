// Reads PNG files back for comparing them with rendered screens.
#pragma once

#include <png.h>

#include <stdexcept>
#include <string>

#include "frontends/window/screen_renderer.h"

namespace trafo::test {

// Decodes a PNG through libpng's simplified interface: the header gives the size, the image is
// allocated from it, and the pixels are then read into it. A failure in either step throws with
// the path and libpng's message.
inline RgbImage readPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        throw std::runtime_error("cannot read " + path + ": " + png.message);
    }
    // Asks for three bytes a pixel whatever the file stores, matching the row stride of width * 3.
    png.format = PNG_FORMAT_RGB;
    RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), image.width * 3, nullptr)) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error("cannot decode " + path + ": " + message);
    }
    return image;
}

}  // namespace trafo::test
