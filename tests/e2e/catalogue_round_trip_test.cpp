// `trafo catalogue --catalogue NAME --csv` and `--json` write files that `--catalogue FILE`
// reads back as the same catalogue: every row's name, every figure to the bit, every bobbin.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/catalogue_files.h"
#include "catalogue/catalogue_registry.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

void expectSameCore(const CoreType& read, const CoreType& built) {
    EXPECT_EQ(read.name, built.name);
    const double CoreType::*figures[] = {&CoreType::ironArea,           &CoreType::column2,
                                         &CoreType::magneticPathLength, &CoreType::meanTurnLength,
                                         &CoreType::ironMass,           &CoreType::efficiency,
                                         &CoreType::windowHeight,       &CoreType::windowWidth,
                                         &CoreType::coolingSurface,     &CoreType::ratedPower};
    for (const auto figure : figures) EXPECT_EQ(bits(read.*figure), bits(built.*figure));
    ASSERT_EQ(read.bobbin.has_value(), built.bobbin.has_value());
    if (!built.bobbin) return;
    EXPECT_EQ(read.bobbin->name, built.bobbin->name);
    const double Bobbin::*sizes[] = {&Bobbin::wall, &Bobbin::flange, &Bobbin::windingWidth,
                                     &Bobbin::windingHeight};
    for (const auto size : sizes)
        EXPECT_EQ(bits((*read.bobbin).*size), bits((*built.bobbin).*size));
}

TEST(CatalogueRoundTrip, EveryBuiltInCatalogueReadsBackFromItsListing) {
    const testing::ScratchFolder folder("round-trip");
    for (const KnownCoreCatalogue& known : knownCoreCatalogues()) {
        const CoreCatalogue& built = known.catalogue();
        for (const char* format : {"csv", "json"}) {
            SCOPED_TRACE(std::string(known.name) + " " + format);
            const testing::ProgramRun listing = testing::runProgram(
                TRAFO_BINARY, {"catalogue", "--catalogue", known.name, std::string("--") + format});
            ASSERT_EQ(listing.exitStatus, 0) << listing.err;
            // The CSV names the catalogue by its file's name.
            const std::string path = (folder / (std::string(known.name) + "." + format)).string();
            std::ofstream(path, std::ios::binary) << listing.out;
            const CoreCatalogue read = readCoreFile(path);
            EXPECT_EQ(read.name, built.name);
            if (std::string(format) == "json") {
                EXPECT_EQ(read.version, built.version);
            }
            ASSERT_EQ(read.size(), built.size());
            for (int number = 1; number <= built.size(); ++number) {
                SCOPED_TRACE(number);
                expectSameCore(read.row(number), built.row(number));
                EXPECT_EQ(read.row(number).catalogue, built.row(number).catalogue);
            }
            // And the program lists the file as it listed the catalogue.
            const testing::ProgramRun again =
                testing::runProgram(TRAFO_BINARY, {"catalogue", "--catalogue", path, "--json"});
            ASSERT_EQ(again.exitStatus, 0) << again.err;
            const testing::ProgramRun named = testing::runProgram(
                TRAFO_BINARY, {"catalogue", "--catalogue", known.name, "--json"});
            EXPECT_EQ(nlohmann::json::parse(again.out)["cores"].dump(),
                      nlohmann::json::parse(named.out)["cores"].dump());
        }
    }
}

}  // namespace
}  // namespace trafo
