// PNG writing through libpng's simplified interface.
#include "frontends/window/png_writer.h"

#include <png.h>

#include <stdexcept>

namespace trafo {

// Renders screens to RGB pixels and has libpng turn them into a PNG, either straight into a file
// or into a string. Both ways describe the image in a png_image, copy libpng's message, release
// the image and only then throw, so a failed write frees its state too. The row stride is width *
// 3 because the rows of RgbImage follow each other without padding.
void writePng(const RgbImage& image, const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    png.flags = PNG_IMAGE_FLAG_FAST;  // snapshots are written often; size matters less
    const bool written = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(),
                                                 image.width * 3, nullptr) != 0;
    const std::string message = png.message;
    png_image_free(&png);
    if (!written) throw std::runtime_error("cannot write " + path + ": " + message);
}

std::string encodePng(const RgbImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    png.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    std::string bytes;
    // With no buffer this call only measures: it puts the number of bytes needed into size, which
    // the second call needs as its buffer's capacity.
    bool encoded = png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(),
                                             image.width * 3, nullptr) != 0;
    if (encoded) {
        bytes.resize(size);
        encoded = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgb.data(),
                                            image.width * 3, nullptr) != 0;
        // The second call sets size to the bytes it really wrote, so the string is cut to that.
        bytes.resize(size);
    }
    const std::string message = png.message;
    png_image_free(&png);
    if (!encoded) throw std::runtime_error("cannot encode a PNG image: " + message);
    return bytes;
}

std::string screenPng(const Screen& screen, const GlyphTable& glyphs) {
    return encodePng(renderScreen(screen, glyphs, BlinkPhase{}));
}

void writeScreenPng(const Screen& screen, const GlyphTable& glyphs, const std::string& path) {
    writePng(renderScreen(screen, glyphs, BlinkPhase{}), path);
}

}  // namespace trafo
