// The 8x16 glyphs of the console's code page 437 characters, taken from PSF fonts.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/screen.h"
#include "frontends/window/psf_font.h"

namespace trafo {

// Public-domain VGA fonts of Debian's console-setup-linux, with Unicode tables, in the order
// they are asked. The first holds nearly all of code page 437 with glyphs of their own;
// Uni2-VGA16 has the four accented letters it lacks (alone, it would draw the double box
// lines as single ones and lacks the control-code pictures).
inline const std::vector<std::string> kConsoleFontPaths = {
    "/usr/share/consolefonts/FullGreek-VGA16.psf.gz",
    "/usr/share/consolefonts/Uni2-VGA16.psf.gz",
};

// Looks every code page 437 character up in the fonts' Unicode tables, the first font first,
// then as a like-looking character (U+25B6 for U+25BA, ...); what is found nowhere shows the
// first font's replacement glyph (U+FFFD), or a blank if it has none. Throws PsfError unless
// all glyphs are 8x16.
GlyphTable glyphTableFromFonts(std::span<const PsfFont> fonts);

// Reads the font files (gzip compressed or not); throws std::runtime_error with a message that
// names the file, and the package that installs it, when one is missing or unusable.
GlyphTable loadConsoleGlyphs(const std::vector<std::string>& paths = kConsoleFontPaths);

}  // namespace trafo
