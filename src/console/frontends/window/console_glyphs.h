// The 8x16 glyphs of the console's code page 437 characters, taken from a PSF font.
#pragma once

#include <string>

#include "console/frontends/window/psf_font.h"
#include "console/screen.h"

namespace trafo {

// Public-domain VGA font of Debian's console-setup-linux, with a Unicode table.
inline constexpr const char* kConsoleFontPath = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";

// Looks every code page 437 character up in the font's Unicode table. A character the font
// lacks shows the font's replacement glyph (U+FFFD), or a blank if it has none.
// Throws PsfError unless the glyphs are 8x16.
GlyphTable glyphTableFromFont(const PsfFont& font);

// Reads the font file (gzip compressed or not); throws std::runtime_error with a message that
// names the file, and the package that installs it, when it is missing or unusable.
GlyphTable loadConsoleGlyphs(const std::string& path = kConsoleFontPath);

}  // namespace trafo
