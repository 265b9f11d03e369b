// Builds the code page 437 glyph table from a PSF font file.
#include "console/frontends/window/console_glyphs.h"

#include <algorithm>
#include <stdexcept>

#include "console/cp437.h"
#include "console/frontends/window/gzip_file.h"

namespace trafo {

namespace {

// Builds the table of glyph bitmaps indexed by character code. The file is read, inflated and
// parsed, then each code goes through its Unicode code point to a glyph index in the font, whose
// bytes are copied.
constexpr char32_t kReplacementCharacter = 0xFFFD;

Glyph glyphAt(const PsfFont& font, std::size_t index) {
    Glyph glyph{};
    const auto bytes = font.glyph(index);
    // Copies as many bytes as the font's glyph has, so the size check in glyphTableFromFont must
    // come before any call.
    std::copy(bytes.begin(), bytes.end(), glyph.begin());
    return glyph;
}

}  // namespace

GlyphTable glyphTableFromFont(const PsfFont& font) {
    if (font.width != kCellWidth || font.height != kCellHeight) {
        throw PsfError("the font's glyphs are " + std::to_string(font.width) + "x" +
                       std::to_string(font.height) + " pixels, the console needs 8x16");
    }
    const auto fallback = font.find(kReplacementCharacter);
    // Starts zeroed, so a code with neither a glyph nor a fallback stays blank.
    GlyphTable table{};
    for (int code = 0; code < 256; ++code) {
        const auto index = font.find(cp437ToUnicode(static_cast<std::uint8_t>(code)));
        if (index) {
            table[code] = glyphAt(font, *index);
        } else if (fallback) {
            table[code] = glyphAt(font, *fallback);
        }
    }
    return table;
}

GlyphTable loadConsoleGlyphs(const std::string& path) {
    try {
        return glyphTableFromFont(parsePsf(readFileInflated(path)));
    } catch (const std::runtime_error& e) {
        // The original message is kept at the end, so the cause still shows after the path and
        // package.
        throw std::runtime_error("cannot load the console font " + path + " (Debian package " +
                                 "console-setup-linux): " + e.what());
    }
}

}  // namespace trafo
