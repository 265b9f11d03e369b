// Builds the code page 437 glyph table from PSF font files.
#include "frontends/window/console_glyphs.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "console/cp437.h"
#include "frontends/window/gzip_file.h"

namespace trafo {

namespace {

// Parses the font files in the order given, then translates each of the 256 codes to Unicode and
// searches the fonts for it, the first font that holds the character winning. A code without a
// match goes on to a look-alike character, then to the first font's replacement character, and
// otherwise keeps its zeroed entry.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Characters that fonts often hold under a sibling code point.
char32_t lookAlike(char32_t c) {
    switch (c) {
        case 0x25BA:
            return 0x25B6;  // black right-pointing pointer: the triangle
        case 0x25C4:
            return 0x25C0;  // black left-pointing pointer: the triangle
        default:
            return c;
    }
}

void checkSize(const PsfFont& font) {
    if (font.width != kCellWidth || font.height != kCellHeight) {
        throw PsfError("the font's glyphs are " + std::to_string(font.width) + "x" +
                       std::to_string(font.height) + " pixels, the console needs 8x16");
    }
}

// Needs a font that has passed checkSize: the copy takes as many bytes as the font's glyph has,
// while the room in Glyph is fixed.
Glyph glyphAt(const PsfFont& font, std::size_t index) {
    Glyph glyph{};
    const auto bytes = font.glyph(index);
    std::copy(bytes.begin(), bytes.end(), glyph.begin());
    return glyph;
}

std::optional<Glyph> lookUp(std::span<const PsfFont> fonts, char32_t c) {
    for (const PsfFont& font : fonts) {
        if (const auto i = font.find(c)) return glyphAt(font, *i);
    }
    return std::nullopt;
}

}  // namespace

GlyphTable glyphTableFromFonts(std::span<const PsfFont> fonts) {
    for (const PsfFont& font : fonts) checkSize(font);
    std::optional<Glyph> fallback;
    // With no fonts front() would be undefined; the table then comes back all zero.
    if (!fonts.empty()) {
        if (const auto i = fonts.front().find(kReplacementCharacter)) {
            fallback = glyphAt(fonts.front(), *i);
        }
    }
    GlyphTable table{};
    for (int code = 0; code < 256; ++code) {
        const char32_t c = cp437ToUnicode(static_cast<std::uint8_t>(code));
        auto glyph = lookUp(fonts, c);
        // Tried only after every font has missed the exact character, so a later font's 0x25BA
        // beats an earlier font's 0x25B6.
        if (!glyph) glyph = lookUp(fonts, lookAlike(c));
        if (!glyph) glyph = fallback;
        if (glyph) table[code] = *glyph;
    }
    return table;
}

GlyphTable loadConsoleGlyphs(const std::vector<std::string>& paths) {
    std::vector<PsfFont> fonts;
    for (const std::string& path : paths) {
        try {
            fonts.push_back(parsePsf(readFileInflated(path)));
            // glyphTableFromFonts checks again for callers with fonts of their own; here the path
            // is still known.
            checkSize(fonts.back());
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("cannot load the console font " + path +
                                     " (Debian package console-setup-linux): " + e.what());
        }
    }
    return glyphTableFromFonts(fonts);
}

}  // namespace trafo
