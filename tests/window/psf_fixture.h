// Small PSF1 and PSF2 font files built in memory, and gzip compression, for the reader's tests.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace trafo::test {

using Bytes = std::vector<std::uint8_t>;

// Glyph g of a fixture font: every row byte holds g + row, so each glyph is recognisable.
inline std::uint8_t fixtureRow(std::size_t glyph, int row) {
    return static_cast<std::uint8_t>(glyph * 16 + row + 1);
}

inline void put16(Bytes& b, std::uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}

inline void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// 256 glyphs of 8x16; glyph g stands for U+0041 + g, glyph 1 also for U+263A, glyph 2 for
// the sequence U+0041 U+0301 only.
inline Bytes psf1Font() {
    Bytes b = {0x36, 0x04, 0x02, 16};
    for (std::size_t g = 0; g < 256; ++g) {
        for (int row = 0; row < 16; ++row) b.push_back(fixtureRow(g, row));
    }
    for (std::size_t g = 0; g < 256; ++g) {
        if (g != 2) put16(b, static_cast<std::uint16_t>(0x41 + g));
        if (g == 1) put16(b, 0x263A);
        if (g == 2) {
            put16(b, 0xFFFE);
            put16(b, 0x0041);
            put16(b, 0x0301);
        }
        put16(b, 0xFFFF);
    }
    return b;
}

// `count` glyphs of width x height with a UTF-8 table: glyph g stands for U+0041 + g, glyph 0
// also for U+2500 (three UTF-8 bytes) and U+1F600 (four). Each glyph byte is fixtureRow ^ salt.
inline Bytes psf2Font(std::uint32_t count, std::uint32_t width, std::uint32_t height,
                      std::uint8_t salt = 0) {
    const std::uint32_t rowBytes = (width + 7) / 8;
    Bytes b = {0x72, 0xB5, 0x4A, 0x86};
    put32(b, 0);
    put32(b, 32);
    put32(b, 1);
    put32(b, count);
    put32(b, rowBytes * height);
    put32(b, height);
    put32(b, width);
    for (std::size_t g = 0; g < count; ++g) {
        for (std::uint32_t i = 0; i < rowBytes * height; ++i) {
            b.push_back(fixtureRow(g, static_cast<int>(i)) ^ salt);
        }
    }
    for (std::size_t g = 0; g < count; ++g) {
        b.push_back(static_cast<std::uint8_t>(0x41 + g));
        if (g == 0) {
            for (std::uint8_t c : {0xE2, 0x94, 0x80, 0xF0, 0x9F, 0x98, 0x80}) b.push_back(c);
        }
        b.push_back(0xFF);
    }
    return b;
}

inline Bytes gzip(const Bytes& data) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    Bytes out(deflateBound(&z, data.size()) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

}  // namespace trafo::test
