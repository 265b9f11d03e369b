// The core catalogues the program knows by name, the stored 1992 one first.
#pragma once

#include <string_view>
#include <vector>

#include "design/core_catalogue.h"

namespace trafo {

inline constexpr const char* kStoredCatalogueName = "1992";

struct KnownCoreCatalogue {
    const char* name;
    const CoreCatalogue& (*catalogue)();
};

const std::vector<KnownCoreCatalogue>& knownCoreCatalogues();

// The catalogue of that name, or null. The wire tables known are in catalogue/wire_tables.h.
const CoreCatalogue* coreCatalogueNamed(std::string_view name);

}  // namespace trafo
