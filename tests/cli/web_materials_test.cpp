// What `trafo serve` tells the explorer page of the materials, and its refusal of anything but
// their names: a request must not have the server read a file of its own disk.
#include "app/web_materials.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_registry.h"
#include "catalogue/steel_grades.h"
#include "catalogue/wire_tables.h"

namespace trafo {
namespace {

TEST(WebMaterials, CataloguesListsWhatTheServerTakesByName) {
    std::atomic<bool> abandoned{false};
    const EndpointAnswer answer = materialEndpoints().at("/api/catalogues")("{}", abandoned);
    ASSERT_EQ(answer.status, 200);
    const nlohmann::json list = nlohmann::json::parse(answer.body);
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
    EXPECT_EQ(list["steels"][0]["lossAt1T"], 1.70);
    EXPECT_EQ(list["defaults"],
              (nlohmann::json{{"catalogue", "1992"}, {"wires", "1992"}, {"bobbin", "standard"}}));
    // Each default is the first of its list.
    EXPECT_EQ(list["catalogues"][0]["name"], "1992");
    EXPECT_EQ(list["wires"][0]["name"], "1992");
    EXPECT_EQ(list["bobbins"][0], "standard");
}

TEST(WebMaterials, OnlyNamesAreTakenNeverFiles) {
    const struct {
        const char* option;
        const char* text;
        bool taken;
    } cases[] = {
        {"--catalogue", "1992", true},
        {"--catalogue", "ei-scrapless", true},
        {"--catalogue", "/etc/passwd", false},
        {"--catalogue", "../docs/examples/cores.csv", false},
        {"--catalogue", "cores.json", false},
        {"--wires", "1992", true},
        {"--wires", "awg", true},
        {"--wires", "iec-grade2", true},
        {"--wires", "/dev/zero", false},
        {"--wires", "wires.csv", false},
        {"--steel", "M400-50A", true},
        {"--primary", "230", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.text);
        if (c.taken) {
            EXPECT_NO_THROW(requireMaterialName(c.option, c.text));
            continue;
        }
        try {
            requireMaterialName(c.option, c.text);
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind(std::string(c.option) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.text), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace trafo
