// What both ways of drawing a printer page share: points, the printer font and its size, and
// the lines the head draws besides the glyphs.
#pragma once

#include <cairo.h>

namespace trafo::render {

inline constexpr double kPointsPerInch = 72;
inline constexpr const char* kPrinterFontFamily = "DejaVu Sans Mono";
inline constexpr double kFontPoints = 12;  // pica characters, 1/6 inch high
inline constexpr double kUnderlineBelowTop = 11.5;
// The second pass of a double strike: an outline around the glyphs, not a second text.
inline constexpr double kDoubleStrikeLine = 0.35;

// The underline of a run `width` points long whose cell's top left is at (left, top).
inline void underlineRun(cairo_t* cairo, double left, double top, double width) {
    cairo_save(cairo);
    cairo_set_line_width(cairo, 0.6);
    cairo_move_to(cairo, left, top + kUnderlineBelowTop);
    cairo_line_to(cairo, left + width, top + kUnderlineBelowTop);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

}  // namespace trafo::render
