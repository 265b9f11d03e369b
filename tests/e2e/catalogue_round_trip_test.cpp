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

// Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 are equal as numbers but
// differ here, and a NaN matches itself when its bits are the same.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// Checks the name, the figures and the bobbin; the row's catalogue name is left to the caller. An
// ASSERT in here leaves this function only, so the calling test goes on to the next core.
void expectSameCore(const CoreType& read, const CoreType& built) {
    EXPECT_EQ(read.name, built.name);
    // Pointers to members let one loop check all the figures. A double added to CoreType has to be
    // added here too, or the round trip no longer covers it.
    const double CoreType::*figures[] = {&CoreType::ironArea,           &CoreType::column2,
                                         &CoreType::magneticPathLength, &CoreType::meanTurnLength,
                                         &CoreType::ironMass,           &CoreType::efficiency,
                                         &CoreType::windowHeight,       &CoreType::windowWidth,
                                         &CoreType::coolingSurface,     &CoreType::ratedPower};
    for (const auto figure : figures) EXPECT_EQ(bits(read.*figure), bits(built.*figure));
    // Both rows have a bobbin or neither has. With that settled, looking at the built one is
    // enough for the early return, and both may be dereferenced below it.
    ASSERT_EQ(read.bobbin.has_value(), built.bobbin.has_value());
    if (!built.bobbin) return;
    EXPECT_EQ(read.bobbin->name, built.bobbin->name);
    const double Bobbin::*sizes[] = {&Bobbin::wall, &Bobbin::flange, &Bobbin::windingWidth,
                                     &Bobbin::windingHeight};
    for (const auto size : sizes)
        EXPECT_EQ(bits((*read.bobbin).*size), bits((*built.bobbin).*size));
}

// Each catalogue goes through the program twice, once per format: list it, save the listing, read
// the file back and compare it row by row with the built-in one.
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
            // The unnamed stream closes at the end of this statement, so the file is complete when
            // readCoreFile opens it. Binary mode keeps the listing's line ends as the program
            // wrote them.
            std::ofstream(path, std::ios::binary) << listing.out;
            const CoreCatalogue read = readCoreFile(path);
            EXPECT_EQ(read.name, built.name);
            // A CSV row holds a core's number, name and figures but no version, so only the JSON
            // form is held to the version.
            if (std::string(format) == "json") {
                EXPECT_EQ(read.version, built.version);
            }
            // Rows are numbered from 1 to size() inclusive. The sizes must agree first, or the
            // loop could ask for a row the catalogue just read lacks.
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
            // Only the cores are compared. Comparing the dumped text is stricter than comparing
            // json values, where an integer 11 equals a float 11.0.
            EXPECT_EQ(nlohmann::json::parse(again.out)["cores"].dump(),
                      nlohmann::json::parse(named.out)["cores"].dump());
        }
    }
}

// A file's own bobbin names are listed too, so its listing reads back as it.
TEST(CatalogueRoundTrip, AFileWithItsOwnBobbinNamesReadsBackFromItsListing) {
    const testing::ScratchFolder folder("round-trip");
    const std::string own = (folder / "own.json").string();
    // The first bobbin's name has quotes and a comma, the characters a CSV field must quote; in
    // this raw string the backslashes belong to the JSON. The second core has no bobbin, so the
    // missing one is tried as well.
    std::ofstream(own) << R"({"name": "own", "version": "2", "cores": [
 {"name": "EI 66/22", "ironArea": 4.84, "magneticPathLength": 13.2, "meanTurnLength": 13.5,
  "ironMass": 0.62, "efficiency": 0.85, "windowHeight": 11, "windowWidth": 33,
  "coolingSurface": 210, "ratedPower": 40, "bobbin": {"name": "B-66 \"thin\", nylon",
  "wall": 1.1, "flange": 2.3}},
 {"name": "EI 66/33", "ironArea": 7.26, "magneticPathLength": 13.2, "meanTurnLength": 15.7,
  "ironMass": 0.93, "efficiency": 0.87, "windowHeight": 11, "windowWidth": 33,
  "coolingSurface": 250, "ratedPower": 60}]})";
    const CoreCatalogue built = readCoreFile(own);
    ASSERT_EQ(built.row(1).bobbin->name, "B-66 \"thin\", nylon");
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        const testing::ProgramRun listing = testing::runProgram(
            TRAFO_BINARY, {"catalogue", "--catalogue", own, std::string("--") + format});
        ASSERT_EQ(listing.exitStatus, 0) << listing.err;
        // For json this is the path of own.json itself, so the listing replaces its source. That
        // works because the program has already listed the file, the built catalogue was read
        // before the loop, and csv comes first.
        const std::string path = (folder / (std::string("own.") + format)).string();
        std::ofstream(path, std::ios::binary) << listing.out;
        const CoreCatalogue read = readCoreFile(path);
        ASSERT_EQ(read.size(), built.size());
        for (int number = 1; number <= built.size(); ++number) {
            expectSameCore(read.row(number), built.row(number));
        }
    }
}

}  // namespace
}  // namespace trafo
