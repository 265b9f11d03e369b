// Designs on a user's own catalogue and wire files, a named catalogue, bobbins and a steel,
// saved with `trafo design --save`: the files' content kept with the design, so that `trafo
// library show` gives what `trafo design` printed after the files change or go, and through
// export and import.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::ProgramRun;

ProgramRun trafo(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--lang", "en"});
    return testing::runProgram(TRAFO_BINARY, arguments);
}

std::vector<std::string> with(std::vector<std::string> front,
                              const std::vector<std::string>& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

const std::vector<std::string> kDesign = {
    "design", "--primary",      "230",  "--secondary",       "12,1", "--core",
    "15",     "--flux-density", "1.16", "--current-density", "3.5"};

// The stored catalogue and a wire table as files of the user's own.
void writeMaterialFiles(const std::string& cores, const std::string& wires, double ironArea) {
    nlohmann::ordered_json catalogue = nlohmann::ordered_json::parse(
        testing::outputOf({TRAFO_BINARY, "catalogue", "--catalogue", "1992", "--json"}));
    catalogue["name"] = "workshop";
    for (auto& core : catalogue["cores"]) core.erase("number");
    catalogue["cores"][14]["ironArea"] = ironArea;
    std::ofstream(cores) << catalogue.dump(1) << "\n";
    std::ofstream(wires) << testing::outputOf(
        {TRAFO_BINARY, "catalogue", "--wires", "iec-grade2", "--csv"});
}

TEST(LibraryMaterials, OwnFilesAreKeptWithTheDesignAndRecomputeAfterTheyChange) {
    testing::ScratchFolder folder("library-materials");
    const std::string library = (folder / "l.sqlite").string();
    const std::string cores = (folder / "cores.json").string();
    const std::string wires = (folder / "wires.csv").string();
    writeMaterialFiles(cores, wires, 5.5);
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<Case> cases = {
        {"own files", {"--catalogue", cores, "--wires", wires, "--bobbin", "0.8,1"}},
        {"named", {"--catalogue", "ei-scrapless", "--bobbin", "none", "--wires", "awg"}},
        {"steel", {"--steel", "M400-50A", "--frequency", "60"}},
    };
    std::vector<std::string> printed;
    for (const Case& c : cases) {
        const ProgramRun plain = trafo(with(kDesign, c.options));
        ASSERT_EQ(plain.exitStatus, 0) << c.name << ": " << plain.err;
        const ProgramRun saved =
            trafo(with(with(kDesign, c.options), {"--save", c.name, "--library", library}));
        ASSERT_EQ(saved.exitStatus, 0) << c.name << ": " << saved.err;
        EXPECT_EQ(saved.out, plain.out) << c.name;
        printed.push_back(plain.out);
    }
    EXPECT_NE(printed[0].find("\"workshop\""), std::string::npos);
    // The files change (core 15 another iron area) and the wire file goes.
    writeMaterialFiles(cores, wires, 6.5);
    EXPECT_NE(trafo(with(kDesign, cases[0].options)).out, printed[0]);
    std::filesystem::remove(wires);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ProgramRun show = trafo({"library", "show", cases[i].name, "--library", library});
        EXPECT_EQ(show.exitStatus, 0) << show.err;
        EXPECT_EQ(show.out, printed[i]) << cases[i].name;
        EXPECT_EQ(show.err, "") << cases[i].name;  // recomputed the same
    }
    // Exported and imported, the designs and their files come along to the byte.
    const std::string lines = (folder / "designs.jsonl").string();
    ASSERT_EQ(trafo({"library", "export", "--library", library, "--output", lines}).exitStatus, 0);
    const std::string other = (folder / "other.sqlite").string();
    ASSERT_EQ(trafo({"library", "import", "--library", other, lines}).exitStatus, 0);
    EXPECT_EQ(trafo({"library", "export", "--library", other}).out, testing::readFile(lines));
    const ProgramRun imported = trafo({"library", "show", "own files", "--library", other});
    EXPECT_EQ(imported.out, printed[0]);
    EXPECT_EQ(imported.err, "");
}

}  // namespace
}  // namespace trafo
