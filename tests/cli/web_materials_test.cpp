// What `trafo serve` tells the explorer page of the materials it takes by name.
#include "app/web_materials.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/catalogue_registry.h"
#include "catalogue/steel_grades.h"
#include "catalogue/wire_tables.h"

namespace trafo {
namespace {

// Asks the "/api/catalogues" endpoint for its answer by calling the handler directly, with no
// server running, and compares the JSON with the registries. Catalogues, wire tables and steels
// must match in number, and the first two also in order, name and size. The defaults must be the
// first entries of their lists.
TEST(WebMaterials, CataloguesListsWhatTheServerTakesByName) {
    std::atomic<bool> abandoned{false};
    const EndpointAnswer answer = materialEndpoints().at("/api/catalogues")("{}", abandoned);
    ASSERT_EQ(answer.status, 200);
    const nlohmann::json list = nlohmann::json::parse(answer.body);
    // The sizes are asserted before the loop, because indexing a JSON array past its end would
    // append nulls and give a confusing failure.
    ASSERT_EQ(list["catalogues"].size(), knownCoreCatalogues().size());
    for (std::size_t i = 0; i < knownCoreCatalogues().size(); ++i) {
        const KnownCoreCatalogue& known = knownCoreCatalogues()[i];
        EXPECT_EQ(list["catalogues"][i]["name"], known.name);
        EXPECT_EQ(list["catalogues"][i]["cores"], known.catalogue().size());
    }
    ASSERT_EQ(list["wires"].size(), wireTableNames().size());
    for (std::size_t i = 0; i < wireTableNames().size(); ++i) {
        EXPECT_EQ(list["wires"][i]["name"], wireTableNames()[i]);
        EXPECT_EQ(list["wires"][i]["wires"], wireTableNamed(wireTableNames()[i])->table.size());
    }
    ASSERT_EQ(list["steels"].size(), steelGrades().size());
    EXPECT_EQ(list["steels"][0]["grade"], "M400-50A");
    // An exact comparison, which works because the JSON library writes a double with enough digits
    // to read the same one back.
    EXPECT_EQ(list["steels"][0]["lossAt1T"], 1.70);
    EXPECT_EQ(list["defaults"],
              (nlohmann::json{{"catalogue", "1992"}, {"wires", "1992"}, {"bobbin", "standard"}}));
    // Each default is the first of its list.
    EXPECT_EQ(list["catalogues"][0]["name"], "1992");
    EXPECT_EQ(list["wires"][0]["name"], "1992");
    EXPECT_EQ(list["bobbins"][0], "standard");
}

}  // namespace
}  // namespace trafo
