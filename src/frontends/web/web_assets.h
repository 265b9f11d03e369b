// The page, its script and its style, built into the program from the files in web/.
#pragma once

#include <span>
#include <string_view>

namespace trafo {

struct WebAsset {
    std::string_view route;  // "/", "/trafo.js", ...
    std::string_view contentType;
    std::string_view body;
};

std::span<const WebAsset> webAssets();

}  // namespace trafo
