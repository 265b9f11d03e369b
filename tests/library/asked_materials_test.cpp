// What was asked on other materials through the JSON lines and back: every field to the byte,
// and a design on the stored materials written as before, without a "materials" member.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "library/design_lines.h"
#include "random_designs.h"

namespace trafo {
namespace {

TEST(AskedMaterials, EachFieldComesBackAndTheStoredOnesAddNothing) {
    std::mt19937 random(17);
    StoredDesign design;
    design.name = "d";
    design.asked = testing::randomAsked(random);
    design.record = "{}\n";
    const std::string plain = designToJsonLine(design);
    EXPECT_EQ(plain.find("materials"), std::string::npos);
    EXPECT_TRUE(designFromJsonLine(plain).asked.materials.empty());
    // One field at a time, so that a field written under one key and read under another shows.
    const std::string content = "name,diameter\n\"a\",0.1\r\n\t\x01 \xc5\xbe\n";
    for (std::string AskedMaterials::*field :
         {&AskedMaterials::catalogue, &AskedMaterials::catalogueFile, &AskedMaterials::bobbin,
          &AskedMaterials::wires, &AskedMaterials::wiresFile, &AskedMaterials::steel}) {
        StoredDesign other = design;
        other.asked.materials.catalogue = "own.json";  // not empty() in every case
        other.asked.materials.*field = content;
        const StoredDesign back = designFromJsonLine(designToJsonLine(other));
        EXPECT_TRUE(back.asked.materials == other.asked.materials);
        EXPECT_EQ(back.asked.materials.*field, content);
        EXPECT_EQ(designToJsonLine(back), designToJsonLine(other));
    }
}

}  // namespace
}  // namespace trafo
