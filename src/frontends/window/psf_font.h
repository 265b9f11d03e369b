// PSF bitmap fonts (version 1 and 2, as the Linux console uses them) with their Unicode table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace trafo {

struct PsfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PsfFont {
    int width = 0;   // pixels
    int height = 0;  // pixel rows
    std::size_t glyphCount = 0;
    std::size_t bytesPerGlyph = 0;  // height rows of (width + 7) / 8 bytes, bit 7 leftmost
    std::vector<std::uint8_t> bitmaps;
    // Glyph of each single Unicode character of the table; a character listed for several
    // glyphs keeps the first. Sequences of combining characters are left out.
    std::unordered_map<char32_t, std::size_t> glyphOf;

    int bytesPerRow() const { return (width + 7) / 8; }
    std::span<const std::uint8_t> glyph(std::size_t index) const {
        return std::span(bitmaps).subspan(index * bytesPerGlyph, bytesPerGlyph);
    }
    std::optional<std::size_t> find(char32_t character) const;
};

// Parses an uncompressed PSF1 or PSF2 file; every size is checked against the data and
// nothing is read past its end. Throws PsfError telling what is wrong.
PsfFont parsePsf(std::span<const std::uint8_t> data);

}  // namespace trafo
