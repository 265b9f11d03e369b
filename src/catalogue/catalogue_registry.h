// The core catalogues and wire tables the program knows by name, the stored 1992 ones first.
#pragma once

#include <string_view>
#include <vector>

#include "design/core_catalogue.h"
#include "design/wire_catalogue.h"

namespace trafo {

inline constexpr const char* kStoredCatalogueName = "1992";

struct KnownCoreCatalogue {
    const char* name;
    const CoreCatalogue& (*catalogue)();
};

struct KnownWireTable {
    const char* name;
    const WireTable& (*table)();
};

const std::vector<KnownCoreCatalogue>& knownCoreCatalogues();
const std::vector<KnownWireTable>& knownWireTables();

// The catalogue or table of that name, or null.
const CoreCatalogue* coreCatalogueNamed(std::string_view name);
const WireTable* wireTableNamed(std::string_view name);

}  // namespace trafo
