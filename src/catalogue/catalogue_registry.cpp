/*
 * Finds a core catalogue by comparing the name with a fixed table that pairs names with functions,
 * so only the matching catalogue is fetched, and by address, not copied.
 */
#include "catalogue/catalogue_registry.h"

#include "catalogue/ei_scrapless.h"

namespace trafo {

const std::vector<KnownCoreCatalogue>& knownCoreCatalogues() {
    static const std::vector<KnownCoreCatalogue> known = {
        {kStoredCatalogueName, &storedCoreCatalogue},
        {kScraplessCatalogueName, &scraplessCoreCatalogue},
    };
    return known;
}

const CoreCatalogue* coreCatalogueNamed(std::string_view name) {
    for (const KnownCoreCatalogue& known : knownCoreCatalogues()) {
        if (name == known.name) return &known.catalogue();
    }
    return nullptr;
}

}  // namespace trafo
