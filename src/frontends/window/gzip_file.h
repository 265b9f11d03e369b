// Reads a file whole, inflating it on the way when it is gzip compressed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace trafo {

inline constexpr std::size_t kMaxInflatedSize = 8u << 20;

// Inflates gzip (or zlib) data; throws std::runtime_error on damaged or truncated data and
// on output beyond maxSize.
std::vector<std::uint8_t> inflateGzip(std::span<const std::uint8_t> data,
                                      std::size_t maxSize = kMaxInflatedSize);

// The file's bytes, inflated if they start with the gzip magic; throws std::runtime_error
// naming the path when the file cannot be read.
std::vector<std::uint8_t> readFileInflated(const std::string& path);

}  // namespace trafo
