// The PNG module's entry point.
#include <exception>

#include "console/module_link.h"
#include "frontends/window/png_module.h"
#include "frontends/window/png_writer.h"
#include "glyphs/console_glyph_table.h"

namespace {

// Draws a screen with the built-in glyph table and returns the PNG bytes in png; a std::exception
// on the way becomes false with its text in error, and png keeps its former content.
bool screenPng(const trafo::Screen& screen, std::string& png, std::string& error) {
    try {
        png = trafo::screenPng(screen, trafo::consoleGlyphTable());
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

constexpr trafo::PngModule kModule{screenPng};
constexpr trafo::ModuleDescriptor kDescriptor =
    trafo::describeModule(trafo::kPngModuleName, kModule);

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
