// Reading a key script from its file or standard input, with a bound on its size.
#pragma once

#include <cstddef>
#include <string>

namespace trafo {

// The largest key script read; a longer one is refused rather than held in memory.
inline constexpr std::size_t kMaxKeyFileBytes = 16 * 1024 * 1024;

// The whole file ("-": standard input). Throws std::invalid_argument that names the file
// and why it cannot be read: the system's reason, a folder, or a script above the bound.
std::string readKeyFile(const std::string& name);

}  // namespace trafo
