// Writing a document to the path a user gave, by what stands there:
// - nothing, or a regular file: the bytes go to a temporary name beside it, which is then
//   renamed over it, so a fault never leaves half a file and the earlier file stays as it was;
// - a regular file without a write permission bit: refused (also when run as root);
// - a FIFO or a device: written in place, as a shell's redirection would;
// - a symbolic link: followed, and what it points to taken by these rules;
// - a directory: refused.
#pragma once

#include <string>
#include <string_view>

namespace trafo {

// Throws std::system_error with the errno of the failing call, its text naming the path; a
// temporary file is removed.
void writeFileWhole(const std::string& path, std::string_view bytes);

}  // namespace trafo
