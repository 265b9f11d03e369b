/*
 * Builds a page's file name by cutting the path four characters from its end, the length of
 * ".png".
 */
#include "documents/numbered_pages.h"

#include "render/document_format.h"

namespace trafo {

std::string numberedPagePath(const std::string& path, std::size_t number) {
    const std::string suffix = "-" + std::to_string(number);
    // A bare ".png" has no name before its ending, so page 1 becomes ".png-1".
    if (path.size() > 4 && render::documentFormatForPath(path) == render::DocumentFormat::Png) {
        return path.substr(0, path.size() - 4) + suffix + path.substr(path.size() - 4);
    }
    return path + suffix;
}

}  // namespace trafo
