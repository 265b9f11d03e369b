// PSF1 and PSF2 parsing: header, glyph bitmaps and the Unicode table.
#include "frontends/window/psf_font.h"

#include <algorithm>
#include <string>

namespace trafo {

namespace {

// Turns the bytes of a PSF font into a PsfFont. parsePsf picks the version by the magic bytes;
// parsePsf1 or parsePsf2 then checks the header, takeBitmaps copies the glyph data, and a table
// reader fills glyphOf if the header announces a table. The order matters: the table starts where
// the bitmaps end, and its reader expects one entry for each of glyphCount glyphs. Sizes are
// compared with the data before bytes are read, and a mismatch throws PsfError.
constexpr std::uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr std::uint8_t kPsf1Mode512 = 0x01;
constexpr std::uint8_t kPsf1ModeHasTab = 0x02;
constexpr std::uint8_t kPsf1ModeHasSeq = 0x04;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;
constexpr std::uint16_t kPsf1StartSequence = 0xFFFE;

constexpr std::uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint32_t kPsf2HasUnicodeTable = 0x01;
constexpr std::size_t kPsf2HeaderSize = 32;
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2StartSequence = 0xFE;

// Far beyond any console font; keeps the size arithmetic below far from overflow.
constexpr std::uint32_t kMaxGlyphs = 1u << 20;
constexpr std::uint32_t kMaxGlyphSide = 256;

// Reads four bytes, lowest first, so 20 00 00 00 in hex gives 32. It does no range check:
// parsePsf2 makes sure of 32 header bytes first, and its last field ends at byte 31. The top byte
// is made unsigned before the shift, as it could otherwise reach the sign bit of an int.
std::uint32_t le32(std::span<const std::uint8_t> d, std::size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

void addMapping(PsfFont& font, char32_t character, std::size_t glyph) {
    // try_emplace leaves an existing entry alone. As the readers go through the glyphs in rising
    // order, the lowest glyph number wins.
    font.glyphOf.try_emplace(character, glyph);
}

void takeBitmaps(PsfFont& font, std::span<const std::uint8_t> data, std::size_t offset) {
    const std::size_t size = font.glyphCount * font.bytesPerGlyph;
    // Compares by subtraction, so a large offset plus size cannot wrap around; the test of offset
    // alone has to come first to keep the difference from wrapping.
    if (offset > data.size() || data.size() - offset < size) {
        throw PsfError(
            "PSF glyph data runs past the end of the file: " + std::to_string(font.glyphCount) +
            " glyphs of " + std::to_string(font.bytesPerGlyph) + " bytes need " +
            std::to_string(offset + size) + " bytes, the file has " + std::to_string(data.size()));
    }
    const auto bitmaps = data.subspan(offset, size);
    font.bitmaps.assign(bitmaps.begin(), bitmaps.end());
}

// One entry per glyph: 16-bit characters, 0xFFFE before sequences, 0xFFFF at its end.
void readPsf1Table(PsfFont& font, std::span<const std::uint8_t> table) {
    std::size_t at = 0;
    for (std::size_t glyph = 0; glyph < font.glyphCount; ++glyph) {
        // Starts afresh with each glyph. Once a sequence mark is seen, the rest of the entry
        // belongs to sequences: 0041 FFFE 0065 0301 FFFF maps U+0041 only.
        bool inSequences = false;
        for (;;) {
            // at never passes the end of the table, so the difference cannot wrap, and a single
            // odd byte left over counts as a cut-off entry.
            if (table.size() - at < 2) {
                throw PsfError("PSF1 Unicode table ends inside the entry of glyph " +
                               std::to_string(glyph));
            }
            const std::uint16_t value = static_cast<std::uint16_t>(table[at] | table[at + 1] << 8);
            at += 2;
            if (value == kPsf1Separator) break;
            if (value == kPsf1StartSequence) {
                inSequences = true;
            } else if (!inSequences) {
                addMapping(font, value, glyph);
            }
        }
    }
}

// Decodes one UTF-8 character at `at`, advancing past it.
char32_t decodeUtf8(std::span<const std::uint8_t> table, std::size_t& at, std::size_t glyph) {
    const auto bad = [glyph] {
        return PsfError("PSF2 Unicode table holds bad UTF-8 in the entry of glyph " +
                        std::to_string(glyph));
    };
    // The caller has made sure that at lies inside the table. The lead byte tells how many
    // continuation bytes follow, each adding six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    const std::uint8_t lead = table[at];
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        // A continuation byte in the lead position ends here, as does any byte from 0xF8 up.
        throw bad();
    }
    // Has to precede the loop, which reads the continuation bytes without a check of its own.
    if (table.size() - at - 1 < static_cast<std::size_t>(extra)) throw bad();
    for (int i = 1; i <= extra; ++i) {
        const std::uint8_t next = table[at + i];
        if ((next & 0xC0) != 0x80) throw bad();
        value = value << 6 | (next & 0x3F);
    }
    at += 1 + extra;
    return value;
}

// One entry per glyph: UTF-8 characters, 0xFE before sequences, 0xFF at its end.
void readPsf2Table(PsfFont& font, std::span<const std::uint8_t> table) {
    std::size_t at = 0;
    for (std::size_t glyph = 0; glyph < font.glyphCount; ++glyph) {
        bool inSequences = false;
        for (;;) {
            if (at >= table.size()) {
                throw PsfError("PSF2 Unicode table ends inside the entry of glyph " +
                               std::to_string(glyph));
            }
            // The bytes 0xFF and 0xFE never occur in UTF-8, so both marks can be recognised on the
            // raw byte before anything is decoded.
            if (table[at] == kPsf2Separator) {
                ++at;
                break;
            }
            if (table[at] == kPsf2StartSequence) {
                inSequences = true;
                ++at;
                continue;
            }
            // Characters in sequences are decoded as well, because at must move past whole
            // characters and bad UTF-8 is to be reported there too.
            const char32_t character = decodeUtf8(table, at, glyph);
            if (!inSequences) addMapping(font, character, glyph);
        }
    }
}

PsfFont parsePsf1(std::span<const std::uint8_t> data) {
    if (data.size() < 4) throw PsfError("PSF1 header truncated");
    const std::uint8_t mode = data[2];
    PsfFont font;
    font.width = 8;
    font.height = data[3];
    if (font.height == 0) throw PsfError("PSF1 font with glyphs of height 0");
    // PSF1 has no count field; one mode bit chooses between the two possible sizes.
    font.glyphCount = (mode & kPsf1Mode512) ? 512 : 256;
    font.bytesPerGlyph = static_cast<std::size_t>(font.height);
    takeBitmaps(font, data, 4);
    // Either bit means that a table follows, and the reader handles entries with and without
    // sequences. takeBitmaps has already proved that the offset used here lies within the data.
    if (mode & (kPsf1ModeHasTab | kPsf1ModeHasSeq)) {
        readPsf1Table(font, data.subspan(4 + font.bitmaps.size()));
    }
    return font;
}

PsfFont parsePsf2(std::span<const std::uint8_t> data) {
    if (data.size() < kPsf2HeaderSize) throw PsfError("PSF2 header truncated");
    const std::uint32_t headerSize = le32(data, 8);
    const std::uint32_t flags = le32(data, 12);
    const std::uint32_t length = le32(data, 16);
    const std::uint32_t charSize = le32(data, 20);
    const std::uint32_t height = le32(data, 24);
    const std::uint32_t width = le32(data, 28);
    // The glyph data starts at headerSize, not at a fixed 32, so a longer header is accepted and
    // its extra bytes are skipped.
    if (headerSize < kPsf2HeaderSize || headerSize > data.size()) {
        throw PsfError("PSF2 header size " + std::to_string(headerSize) + " does not fit the file");
    }
    if (width == 0 || height == 0 || width > kMaxGlyphSide || height > kMaxGlyphSide) {
        throw PsfError("PSF2 glyph size " + std::to_string(width) + "x" + std::to_string(height) +
                       " out of range");
    }
    if (length == 0 || length > kMaxGlyphs) {
        throw PsfError("PSF2 glyph count " + std::to_string(length) + " out of range");
    }
    PsfFont font;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    font.glyphCount = length;
    font.bytesPerGlyph = static_cast<std::size_t>(font.bytesPerRow()) * height;
    // The stored size must agree with the one worked out from the dimensions: 8x16 needs 1 * 16 =
    // 16 bytes, while 9x16 needs two bytes a row and so 32. Otherwise glyph() would cut the
    // bitmaps at the wrong places.
    if (charSize != font.bytesPerGlyph) {
        throw PsfError("PSF2 glyph size of " + std::to_string(charSize) + " bytes, " +
                       std::to_string(width) + "x" + std::to_string(height) + " pixels need " +
                       std::to_string(font.bytesPerGlyph));
    }
    takeBitmaps(font, data, headerSize);
    if (flags & kPsf2HasUnicodeTable) {
        readPsf2Table(font, data.subspan(headerSize + font.bitmaps.size()));
    }
    return font;
}

}  // namespace

std::optional<std::size_t> PsfFont::find(char32_t character) const {
    const auto it = glyphOf.find(character);
    if (it == glyphOf.end()) return std::nullopt;
    return it->second;
}

PsfFont parsePsf(std::span<const std::uint8_t> data) {
    // The length is tested first, since std::equal reads as many bytes as the magic has. Data that
    // is still compressed matches neither magic and ends in the error below.
    if (data.size() >= 4 && std::equal(kPsf2Magic, kPsf2Magic + 4, data.begin())) {
        return parsePsf2(data);
    }
    if (data.size() >= 2 && std::equal(kPsf1Magic, kPsf1Magic + 2, data.begin())) {
        return parsePsf1(data);
    }
    throw PsfError("not a PSF font");
}

}  // namespace trafo
