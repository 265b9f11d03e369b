/*
 * Answers one web route with a JSON catalogue of the materials that can be picked by name. The
 * route's handler ignores both of its arguments and calls catalogueList, which builds the answer
 * afresh from the registries on each request. No state is kept between requests here. The ordered
 * JSON type keeps the keys in the order they are written.
 */
#include "app/web_materials.h"

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_registry.h"
#include "catalogue/steel_grades.h"
#include "catalogue/wire_tables.h"

namespace trafo {

namespace {

EndpointAnswer catalogueList() {
    nlohmann::ordered_json catalogues = nlohmann::ordered_json::array();
    for (const KnownCoreCatalogue& known : knownCoreCatalogues()) {
        const CoreCatalogue& catalogue = known.catalogue();
        catalogues.push_back(
            {{"name", known.name}, {"version", catalogue.version}, {"cores", catalogue.size()}});
    }
    nlohmann::ordered_json wires = nlohmann::ordered_json::array();
    for (const std::string& name : wireTableNames()) {
        // The lookup result is dereferenced without a test, so every name from wireTableNames must
        // be one that wireTableNamed can find.
        const WireTable& table = wireTableNamed(name)->table;
        wires.push_back({{"name", name}, {"version", table.version()}, {"wires", table.size()}});
    }
    nlohmann::ordered_json steels = nlohmann::ordered_json::array();
    for (const SteelGrade& grade : steelGrades()) {
        steels.push_back({{"grade", grade.name},
                          {"lossAt1T", grade.lossAt1T},
                          {"lossAt15T", grade.lossAt15T},
                          {"density", grade.density}});
    }
    // A braced list made up of pairs that begin with a string becomes an object. The three bare
    // bobbin strings are not pairs, so they become an array.
    const nlohmann::ordered_json answer = {
        {"catalogues", catalogues},
        {"wires", wires},
        {"steels", steels},
        {"bobbins", {"standard", "none", "WALL,FLANGE"}},
        {"defaults",
         {{"catalogue", kStoredCatalogueName},
          {"wires", std::string(kStoredWireTableName)},
          {"bobbin", "standard"}}},
    };
    EndpointAnswer result;
    result.body = answer.dump();
    return result;
}

}  // namespace

std::map<std::string, JsonEndpoint> materialEndpoints() {
    return {{"/api/catalogues",
             [](const std::string&, const std::atomic<bool>&) { return catalogueList(); }}};
}

}  // namespace trafo
