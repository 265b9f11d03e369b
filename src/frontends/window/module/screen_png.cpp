// The one entry point of the PNG module.
#include <exception>

#include "frontends/window/png_module.h"
#include "frontends/window/png_writer.h"
#include "glyphs/console_glyph_table.h"

extern "C" __attribute__((visibility("default"))) bool trafo_screen_png(const trafo::Screen& screen,
                                                                        std::string& png,
                                                                        std::string& error) {
    try {
        png = trafo::screenPng(screen, trafo::consoleGlyphTable());
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

// The signature the program calls it by.
[[maybe_unused]] static constexpr trafo::ScreenPngFunction kCheckedSignature = &trafo_screen_png;
