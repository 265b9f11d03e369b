// Where the printer's four faces of DejaVu Sans Mono are read from when the pages are drawn
// glyph by glyph, without pango.
#pragma once

#include <array>

#include "printout/page_model.h"

namespace trafo::render {

inline constexpr std::array<const char*, 4> kPrinterFaceFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf",
};

// The face a style prints in: an index into kPrinterFaceFiles.
inline int printerFaceOf(const printout::TextStyle& style) {
    return (style.emphasised ? 1 : 0) + (style.italic ? 2 : 0);
}

// The four files are readable and no font configuration of the user's own (FONTCONFIG_FILE,
// FONTCONFIG_PATH) is asked for: then the documents' own configuration gives pango exactly
// these faces, and a PDF page drawn from them directly is the one pango would draw.
bool printerFaceFilesUsable();

}  // namespace trafo::render
