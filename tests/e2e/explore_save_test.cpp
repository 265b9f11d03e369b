// `trafo explore --save-top N --save PREFIX`: the table's first rows saved as PREFIX-1 ...
// PREFIX-N, each as `trafo design` gives it for its row's numbers; all or none; options that do
// not go together refused before the sweep.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::ProgramRun;

// The list is taken by value, so a shared constant such as kExplore passes through unchanged.
// English is forced on every run, so texts compared between runs and the messages searched below
// do not depend on the tester's own locale.
ProgramRun trafo(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--lang", "en"});
    return testing::runProgram(TRAFO_BINARY, arguments);
}

// The sweep both of the first two tests start from. Its voltages and currents are written out
// again in the design command of the first test, so a change here must be made there too, or the
// two outputs no longer describe the same transformer.
const std::vector<std::string> kExplore = {"explore", "--primary",   "230",   "--secondary",
                                           "12,1",    "--secondary", "6,0.5", "--interlayers",
                                           "both",    "--json"};

// Works on its own copy of the first list, so calls can be nested and the constants reused.
std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(ExploreSave, TheTablesFirstRowsAreSavedAsTrafoDesignGivesThem) {
    testing::ScratchFolder folder("explore-save");
    const std::string library = (folder / "l.sqlite").string();
    // The reference: the same sweep with nothing saved and no library named.
    const ProgramRun plain = trafo(with(kExplore, {"--top", "4"}));
    // Four rows shown but three saved, so a save that took its count from --top would be caught by
    // the size of the list below.
    const ProgramRun saving = trafo(
        with(kExplore, {"--top", "4", "--save-top", "3", "--save", "best", "--library", library}));
    ASSERT_EQ(saving.exitStatus, 0) << saving.err;
    EXPECT_EQ(saving.out, plain.out);  // saving changes nothing shown
    const nlohmann::json rows = nlohmann::json::parse(plain.out)["designs"];
    // Indexing a const JSON array past its end is undefined, so a short table must stop the test
    // before the loop reads rows 0 to 2.
    ASSERT_GE(rows.size(), 3u);
    const nlohmann::json list =
        nlohmann::json::parse(trafo({"library", "list", "--library", library, "--json"}).out);
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const nlohmann::json& row = rows[i];
        // Saved names count from 1 while rows count from 0: row 0 is best-1 and row 2 is best-3.
        // The library must list them in that same order.
        const std::string name = "best-" + std::to_string(i + 1);
        EXPECT_EQ(list[i]["name"], name);
        // The row is turned back into a design command. dump() writes each number with enough
        // digits to read back as the same value; a rounded flux or current density could give
        // another design and fail the text comparison below.
        std::vector<std::string> design = {"design",
                                           "--primary",
                                           "230",
                                           "--secondary",
                                           "12,1",
                                           "--secondary",
                                           "6,0.5",
                                           "--core",
                                           row["coreNumber"].dump(),
                                           "--flux-density",
                                           row["fluxDensity"].dump(),
                                           "--current-density",
                                           row["currentDensity"].dump()};
        // The sweep covers both kinds because of --interlayers both, so the flag has to follow the
        // row. Without it a row designed without interlayers would be compared with a design that
        // has them.
        if (!row["explore"]["interlayers"].get<bool>()) design.push_back("--no-interlayers");
        const ProgramRun expected = trafo(design);
        const ProgramRun shown = trafo({"library", "show", name, "--library", library});
        EXPECT_EQ(shown.exitStatus, 0) << shown.err;
        // The whole text is compared, so a saved design may differ in no field, order or format
        // from a fresh one.
        EXPECT_EQ(shown.out, expected.out) << name;
        // The row's own numbers are the saved design's.
        const nlohmann::json saved = nlohmann::json::parse(shown.out);
        // The comparison above only ties the library to `trafo design`; this one ties it to the
        // row the user saw in the table.
        for (const char* key : {"coreNumber", "fluxDensity", "currentDensity", "efficiencyPercent",
                                "temperatureRise", "windings"})
            EXPECT_EQ(saved[key], row[key]) << name << " " << key;
    }
    // Saved again: every name in use, nothing saved, status 1; --replace saves them over.
    const ProgramRun again =
        trafo(with(kExplore, {"--save-top", "5", "--save", "best", "--library", library}));
    // Five are asked for and only best-1 to best-3 are taken. best-4 and best-5 would be free, yet
    // the count below must stay at 3: one name in use stops the whole save.
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_NE(again.err.find("best-1"), std::string::npos) << again.err;
    EXPECT_EQ(nlohmann::json::parse(trafo({"library", "list", "--library", library, "--json"}).out)
                  .size(),
              3u);
    // The same request with --replace: three names are overwritten and two are new.
    EXPECT_EQ(trafo(with(kExplore,
                         {"--save-top", "5", "--save", "best", "--replace", "--library", library}))
                  .exitStatus,
              0);
    // 3 replaced plus 2 added makes 5; a save that added instead of replacing would leave 8.
    EXPECT_EQ(nlohmann::json::parse(trafo({"library", "list", "--library", library, "--json"}).out)
                  .size(),
              5u);
}

TEST(ExploreSave, OptionsThatDoNotGoTogetherAreRefusedBeforeTheSweep) {
    testing::ScratchFolder folder("explore-save");
    const std::string library = (folder / "l.sqlite").string();
    // says is the option the message has to name, so the user learns which one to correct.
    struct Case {
        std::vector<std::string> options;
        const char* says;
    };
    // Each option without its partner, then both together with a count of zero and with one that
    // is no number.
    for (const Case& c : std::vector<Case>{
             {{"--save-top", "3"}, "--save-top"},
             {{"--save", "x"}, "--save"},
             {{"--save-top", "0", "--save", "x"}, "--save-top"},
             {{"--save-top", "many", "--save", "x"}, "--save-top"},
         }) {
        // The library is named in each case, so the check after the loop looks at the file a
        // wrongly accepted run would have written.
        const ProgramRun run = trafo(with(with(kExplore, c.options), {"--library", library}));
        // Status 2 marks a usage error, as distinct from the 1 given above for names already in
        // use.
        EXPECT_EQ(run.exitStatus, 2) << c.options[0] << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.options[0];
    }
    // Not even an empty library may be left behind by a refused command.
    EXPECT_FALSE(std::filesystem::exists(library));
}

// On other materials (a named catalogue, its bobbins, a wire table, a steel) the saved design is
// what `trafo design` gives on the same materials.
TEST(ExploreSave, DesignsOnOtherMaterialsAreSavedOnThem) {
    testing::ScratchFolder folder("explore-save");
    const std::string library = (folder / "l.sqlite").string();
    // Handed unchanged to both the sweep and the single design, so the two can differ only in how
    // the program carries them into the saved entry.
    const std::vector<std::string> materials = {"--catalogue", "ei-scrapless", "--bobbin",
                                                "none",        "--wires",      "iec-grade2",
                                                "--steel",     "M400-50A"};
    const ProgramRun explored =
        trafo(with({"explore", "--primary", "230", "--secondary", "12,1", "--json", "--top", "1",
                    "--save-top", "1", "--save", "other", "--library", library},
                   materials));
    ASSERT_EQ(explored.exitStatus, 0) << explored.err;
    // at(0) throws on an empty table, where plain indexing of a const array would be undefined.
    // With --top 1 and --save-top 1 this row is the one saved as other-1.
    const nlohmann::json row = nlohmann::json::parse(explored.out)["designs"].at(0);
    std::vector<std::string> design = {"design",
                                       "--primary",
                                       "230",
                                       "--secondary",
                                       "12,1",
                                       "--core",
                                       row["coreNumber"].dump(),
                                       "--flux-density",
                                       row["fluxDensity"].dump(),
                                       "--current-density",
                                       row["currentDensity"].dump()};
    if (!row["explore"]["interlayers"].get<bool>()) design.push_back("--no-interlayers");
    const ProgramRun expected = trafo(with(design, materials));
    ASSERT_EQ(expected.exitStatus, 0) << expected.err;
    // Guards the comparison below: if both commands ignored the materials, their outputs could
    // still agree with each other.
    EXPECT_NE(expected.out.find("ei-scrapless"), std::string::npos);
    const ProgramRun shown = trafo({"library", "show", "other-1", "--library", library});
    EXPECT_EQ(shown.out, expected.out);
    EXPECT_EQ(shown.err, "");
}

}  // namespace
}  // namespace trafo
