// Making scratch folders.
#include "scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>

namespace trafo::testing {

std::string makeScratchFolder(const std::string& stem) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("trafo-" + stem + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder " + pattern);
    }
    return pattern;
}

}  // namespace trafo::testing
