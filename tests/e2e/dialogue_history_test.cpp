// `trafo --history`: the designs whose results page the dialogue reached are in the library
// with the dialogue's numbers, as `trafo design` gives them; the screens are the same as
// without it; a library that cannot be had is said after the run.
#include <gtest/gtest.h>

#include <algorithm>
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

// The dialogue in Czech, whose yes is "a".
ProgramRun dialogue(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--lang", "cs"});
    return testing::runProgram(TRAFO_BINARY, arguments);
}

// Two designs worked to their results pages (core 15, then another core, 16), then the end. The
// primary stays 220 V: the key "n" goes to the title page, "230" to nothing.
constexpr char kKeys[] =
    "n230\na1\n12\n1\n15\n1.16\n3.5\n\naa\n\n\n"
    "4\n16\n1.1\n3\n\naa\n\n\n5";

std::string folderText(const std::filesystem::path& folder) {
    std::string text;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        text += file.filename().string() + "\n" + testing::readFile(file.string());
    return text;
}

TEST(DialogueHistory, WorkedDesignsAreInTheLibraryAndTheScreensAreTheSame) {
    testing::ScratchFolder folder("history");
    const std::string keys = (folder / "keys").string();
    std::ofstream(keys) << kKeys;
    const std::string library = (folder / "l.sqlite").string();
    std::filesystem::create_directory(folder / "plain");
    std::filesystem::create_directory(folder / "history");
    const ProgramRun plain = dialogue({"--keys", keys, "--screens", (folder / "plain").string(),
                                       "--printer", (folder / "p1.prn").string()});
    const ProgramRun history =
        dialogue({"--history", "--library", library, "--keys", keys, "--screens",
                  (folder / "history").string(), "--printer", (folder / "p2.prn").string()});
    EXPECT_EQ(history.exitStatus, plain.exitStatus) << history.err;
    EXPECT_EQ(history.err, plain.err);
    EXPECT_EQ(folderText(folder / "history"), folderText(folder / "plain"));
    const ProgramRun list = trafo({"library", "list", "--library", library, "--json"});
    ASSERT_EQ(list.exitStatus, 0) << list.err;
    const nlohmann::json designs = nlohmann::json::parse(list.out);
    ASSERT_EQ(designs.size(), 2u);
    const std::vector<std::vector<std::string>> worked = {{"15", "1.16", "3.5"},
                                                          {"16", "1.1", "3"}};
    for (std::size_t i = 0; i < worked.size(); ++i) {
        EXPECT_EQ(designs[i]["tags"], nlohmann::json::array({"history"}));
        const ProgramRun design =
            trafo({"design", "--primary", "220", "--secondary", "12,1", "--core", worked[i][0],
                   "--flux-density", worked[i][1], "--current-density", worked[i][2]});
        const ProgramRun shown =
            trafo({"library", "show", designs[i]["name"].get<std::string>(), "--library", library});
        EXPECT_EQ(shown.exitStatus, 0) << shown.err;
        EXPECT_EQ(shown.out, design.out) << worked[i][0];
        EXPECT_EQ(shown.err, "");  // the dialogue's record is what the library computes again
    }
}

TEST(DialogueHistory, ALibraryThatCannotBeHadIsSaidAfterTheRunWithStatusOne) {
    testing::ScratchFolder folder("history");
    const std::string keys = (folder / "keys").string();
    std::ofstream(keys) << kKeys;
    const std::string text = (folder / "notes.txt").string();
    std::ofstream(text) << "not a library\n";
    const ProgramRun run = dialogue(
        {"--history", "--library", text, "--keys", keys, "--printer", (folder / "p.prn").string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("--history"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    EXPECT_EQ(testing::readFile(text), "not a library\n");
    // --library alone is a usage fault, before any screen.
    const ProgramRun alone = trafo({"--library", (folder / "l.sqlite").string(), "--keys", keys});
    EXPECT_EQ(alone.exitStatus, 2);
    EXPECT_NE(alone.err.find("--library"), std::string::npos) << alone.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "l.sqlite"));
}

}  // namespace
}  // namespace trafo
