// The PSF reader on fixture fonts: glyphs, the Unicode tables, and damaged files.
#include "frontends/window/psf_font.h"

#include <gtest/gtest.h>

#include "psf_fixture.h"

namespace trafo {
namespace {

using test::Bytes;
using test::fixtureRow;

// Parses fonts built in memory and checks their sizes, glyph rows and the lookup from character to
// glyph index. The tests for damage start from a valid font, cut it short or overwrite some bytes,
// and expect PsfError.
TEST(PsfFont, ReadsPsf1GlyphsAndUnicodeTable) {
    const PsfFont font = parsePsf(test::psf1Font());
    EXPECT_EQ(font.width, 8);
    EXPECT_EQ(font.height, 16);
    ASSERT_EQ(font.glyphCount, 256u);
    // fixtureRow keeps the low byte only: 200 * 16 + 0 + 1 = 3201 becomes 129.
    EXPECT_EQ(font.glyph(200)[0], fixtureRow(200, 0));
    EXPECT_EQ(font.glyph(255)[15], fixtureRow(255, 15));
    EXPECT_EQ(font.find(0x41 + 200), 200u);
    EXPECT_EQ(font.find(0x263A), 1u);
}

TEST(PsfFont, SequencesAreNotSingleCharacters) {
    const PsfFont font = parsePsf(test::psf1Font());
    // U+0041 belongs to glyph 0; glyph 2 lists it only inside a sequence.
    EXPECT_EQ(font.find(0x41), 0u);
    EXPECT_FALSE(font.find(0x0301).has_value());
    // By the fixture's pattern U+0043 would be glyph 2, but that glyph lists just its sequence, so
    // the lookup finds nothing.
    EXPECT_FALSE(font.find(0x41 + 2).has_value());
}

TEST(PsfFont, ReadsPsf2WithUtf8Table) {
    const PsfFont font = parsePsf(test::psf2Font(3, 8, 16));
    EXPECT_EQ(font.glyphCount, 3u);
    EXPECT_EQ(font.bytesPerGlyph, 16u);
    EXPECT_EQ(font.glyph(2)[7], fixtureRow(2, 7));
    EXPECT_EQ(font.find(0x43), 2u);
    EXPECT_EQ(font.find(0x2500), 0u);
    EXPECT_EQ(font.find(0x1F600), 0u);
}

TEST(PsfFont, Psf2WideGlyphsTakeTwoBytesARow) {
    // 12 pixels round up to two bytes, and 24 rows of them make 48 bytes, so index 47 is the last
    // byte of the glyph.
    const PsfFont font = parsePsf(test::psf2Font(2, 12, 24));
    EXPECT_EQ(font.bytesPerRow(), 2);
    EXPECT_EQ(font.bytesPerGlyph, 48u);
    EXPECT_EQ(font.glyph(1)[47], fixtureRow(1, 47));
}

// Every cut of a valid file is refused with an error, never read past its end.
TEST(PsfFont, EveryTruncationIsRefused) {
    for (const Bytes& whole : {test::psf1Font(), test::psf2Font(4, 8, 16)}) {
        // Runs from the empty file to one byte short, where only the final end marker of the
        // Unicode table is damaged.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_THROW(parsePsf(cut), PsfError) << "cut at " << size << " of " << whole.size();
        }
    }
}

// Overwrites four bytes, low byte first as the PSF2 header stores them. The font is taken by
// value, so the caller's copy stays good for the next case; at + 3 must lie inside it.
Bytes patched32(Bytes b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = (value >> (8 * i)) & 0xFF;
    return b;
}

TEST(PsfFont, RefusesInconsistentHeaders) {
    // Offsets patched below: 8 header size, 16 glyph count, 20 bytes per glyph, 24 height, 28
    // width. An 8x16 glyph needs 16 bytes, so 17 contradicts the size.
    const Bytes good = test::psf2Font(4, 8, 16);
    const struct {
        const char* what;
        Bytes data;
    } cases[] = {
        {"no magic", Bytes{1, 2, 3, 4, 5, 6}},
        {"header size beyond the file", patched32(good, 8, 1u << 30)},
        {"header size below 32", patched32(good, 8, 16)},
        {"glyph count beyond the file", patched32(good, 16, 0xFFFFFFF0u)},
        {"glyph count 0", patched32(good, 16, 0)},
        {"glyph bytes not matching the size", patched32(good, 20, 17)},
        {"huge glyph bytes", patched32(good, 20, 0xFFFFFFFFu)},
        {"width 0", patched32(good, 28, 0)},
        {"huge height", patched32(good, 24, 0x10000000u)},
    };
    for (const auto& c : cases) EXPECT_THROW(parsePsf(c.data), PsfError) << c.what;
}

TEST(PsfFont, RefusesBadUtf8InTable) {
    Bytes font = test::psf2Font(2, 8, 16);
    // The table follows the 32 header bytes and two glyphs of 16 bytes, so it starts at offset 64.
    font[32 + 2 * 16] = 0x80;  // the first table byte: a stray continuation byte
    EXPECT_THROW(parsePsf(font), PsfError);
}

}  // namespace
}  // namespace trafo
