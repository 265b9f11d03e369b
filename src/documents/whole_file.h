// Writing a file whole: the bytes go to a temporary name beside it, which is then renamed, so
// a fault never leaves half a file and the earlier file stays as it was.
#pragma once

#include <string>
#include <string_view>

namespace trafo {

// Throws std::system_error with the errno of the failing call; the temporary file is removed.
void writeFileWhole(const std::string& path, std::string_view bytes);

}  // namespace trafo
