// Whole-file reading with gzip inflation through zlib.
#include "frontends/window/gzip_file.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace trafo {

namespace {

// Loads a file into memory and, when its first two bytes mark it as gzip, unpacks it with zlib in
// pieces of 16 KiB. readFileInflated reads the raw bytes, asks isGzip, and returns them unchanged
// or passes them to inflateGzip, whose errors it rethrows with the path in front.
bool isGzip(std::span<const std::uint8_t> data) {
    return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

// Releases the inflate state on every way out.
struct InflateStream {
    z_stream z{};
    // Set only after inflateInit2 has succeeded, since inflateEnd belongs to an initialised
    // stream.
    bool open = false;
    ~InflateStream() {
        if (open) inflateEnd(&z);
    }
};

}  // namespace

std::vector<std::uint8_t> inflateGzip(std::span<const std::uint8_t> data, std::size_t maxSize) {
    InflateStream stream;
    // 15 window bits, +32: accept both the gzip and the zlib wrapper.
    if (inflateInit2(&stream.z, 15 + 32) != Z_OK) throw std::runtime_error("cannot start inflate");
    stream.open = true;

    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    // zlib's input pointer is not const; it never writes through it.
    stream.z.next_in = const_cast<Bytef*>(data.data());
    stream.z.avail_in = static_cast<uInt>(data.size());
    for (;;) {
        stream.z.next_out = chunk;
        stream.z.avail_out = sizeof chunk;
        const int status = inflate(&stream.z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            throw std::runtime_error(std::string("damaged gzip data: ") +
                                     (stream.z.msg ? stream.z.msg : "inflate failed"));
        }
        const std::size_t produced = sizeof chunk - stream.z.avail_out;
        // Checked before the append, so the output never grows past maxSize, whatever size the
        // compressed data unfolds to.
        if (out.size() + produced > maxSize)
            throw std::runtime_error("gzip data inflates to more than " + std::to_string(maxSize) +
                                     " bytes");
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_STREAM_END) return out;
        // A round without output and with no input left cannot get any further, so the end of the
        // stream is absent. When a round fills the chunk just as the input runs out, produced is
        // not 0 and the loop goes round again for output zlib still holds.
        if (produced == 0 && (status == Z_BUF_ERROR || stream.z.avail_in == 0)) {
            throw std::runtime_error("truncated gzip data");
        }
    }
}

std::vector<std::uint8_t> readFileInflated(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    if (file.bad()) throw std::runtime_error("cannot read " + path);
    if (!isGzip(bytes)) return bytes;
    try {
        return inflateGzip(bytes);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace trafo
