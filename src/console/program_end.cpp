// Location numbers for run-time error lines.
#include "console/program_end.h"

#include <cstdint>
#include <string_view>

namespace trafo {

int locationNumber(const std::source_location& where) {
    std::string_view file = where.file_name();
    const auto slash = file.find_last_of('/');
    // Only the base name is hashed, so the build directory does not change the number.
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    std::uint32_t hash = 2166136261u;
    for (const char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(100 + hash % 900) * 10000 + static_cast<int>(where.line() % 10000);
}

}  // namespace trafo
