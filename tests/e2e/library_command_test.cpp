// `trafo library` and `trafo design --save` run as programs: saved designs shown as `trafo
// design` printed them, saves killed at random moments, ten writers at once, bad files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::ProgramRun;
using testing::ScratchFolder;

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

ProgramRun trafo(std::vector<std::string> arguments) {
    return testing::runProgram(TRAFO_BINARY, arguments);
}

ProgramRun library(const std::string& path, const std::string& verb,
                   std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), {"library", verb, "--library", path});
    return trafo(arguments);
}

std::string randomDesignOptions(std::mt19937& random) {
    std::uniform_real_distribution<double> primary(100, 400);
    std::uniform_real_distribution<double> voltage(3, 50);
    std::uniform_real_distribution<double> current(0.1, 3);
    std::ostringstream options;
    options.precision(17);
    options << "--primary " << primary(random);
    for (int k = static_cast<int>(random() % 3); k >= 0; --k)
        options << " --secondary " << voltage(random) << "," << current(random);
    options << " --core " << 1 + random() % 40 << " --flux-density "
            << 0.9 + 0.5 * static_cast<double>(random() % 100) / 100 << " --current-density "
            << 2 + 2 * static_cast<double>(random() % 100) / 100;
    if (random() % 2 == 0) options << " --no-interlayers";
    if (random() % 2 == 0) options << " --frequency 60";
    return options.str();
}

TEST(LibraryCommand, SavedDesignsAreShownAsTrafoDesignPrintedThem) {
    ScratchFolder folder("library");
    const std::string path = (folder / "library.sqlite").string();
    std::mt19937 random(29);
    std::vector<std::pair<std::string, std::string>> saved;  // name, trafo design's answer
    for (int i = 0; i < 40; ++i) {
        const std::vector<std::string> options = words(randomDesignOptions(random));
        std::vector<std::string> design{"design"};
        design.insert(design.end(), options.begin(), options.end());
        const ProgramRun plain = trafo(design);
        const std::string name = "random " + std::to_string(i);
        design.insert(design.end(), {"--save", name, "--library", path});
        const ProgramRun saving = trafo(design);
        ASSERT_EQ(saving.out, plain.out);
        ASSERT_EQ(saving.exitStatus, plain.exitStatus) << saving.err;
        saved.emplace_back(name, plain.out);
    }
    const ProgramRun list = library(path, "list", {"--json"});
    ASSERT_EQ(list.exitStatus, 0) << list.err;
    ASSERT_EQ(nlohmann::json::parse(list.out).size(), saved.size());
    for (const auto& [name, answer] : saved) {
        const ProgramRun show = library(path, "show", {name});
        EXPECT_EQ(show.exitStatus, 0) << show.err;
        EXPECT_EQ(show.out, answer) << name;
        EXPECT_EQ(show.err, "") << name;  // recomputed the same
    }
    // Saved again under a name in use: refused, status 1, the design kept.
    const ProgramRun again = trafo({"design", "--primary", "230", "--secondary", "12,1", "--core",
                                    "15", "--flux-density", "1.16", "--current-density", "3.5",
                                    "--save", saved[0].first, "--library", path});
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_NE(again.err.find(saved[0].first), std::string::npos);
    EXPECT_EQ(library(path, "show", {saved[0].first}).out, saved[0].second);
}

TEST(LibraryCommand, ExportThenImportGivesTheSameLines) {
    ScratchFolder folder("library");
    const std::string a = (folder / "a.sqlite").string();
    const std::string b = (folder / "b.sqlite").string();
    std::mt19937 random(3);
    for (int i = 0; i < 10; ++i) {
        std::vector<std::string> options = words(randomDesignOptions(random));
        options.insert(options.end(),
                       {"--name", "d" + std::to_string(i), "--notes", "it's; \"quoted\" -- \\ %",
                        "--tag", "t" + std::to_string(i % 3)});
        ASSERT_EQ(library(a, "save", options).exitStatus, 0);
    }
    const std::string lines = (folder / "designs.jsonl").string();
    ASSERT_EQ(library(a, "export", {"--output", lines}).exitStatus, 0);
    ASSERT_EQ(library(b, "import", {lines}).exitStatus, 0);
    EXPECT_EQ(library(b, "export").out, testing::readFile(lines));
    // Imported again: every name is in use, so nothing is imported.
    EXPECT_EQ(library(b, "import", {lines}).exitStatus, 1);
    EXPECT_EQ(library(b, "export").out, testing::readFile(lines));
    const ProgramRun tagged = library(b, "list", {"--tag", "t1", "--json"});
    EXPECT_EQ(nlohmann::json::parse(tagged.out).size(), 3u);
}

// Starts the program without waiting for it.
pid_t start(const std::vector<std::string>& arguments) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string program = TRAFO_BINARY;
        argv.push_back(program.data());
        std::vector<std::string> copy = arguments;
        for (std::string& word : copy) argv.push_back(word.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(TRAFO_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

TEST(LibraryCommand, KilledSavesLeaveEveryCommittedDesignWhole) {
    ScratchFolder folder("library");
    const std::string path = (folder / "library.sqlite").string();
    std::mt19937 random(91);
    std::set<std::string> committed;
    // Kill moments from the start to past the end of one save that runs its course, so that
    // some saves finish whatever this build's speed.
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(library(path, "save",
                      words("--name whole --primary 230 --secondary 12,1 --core 15 "
                            "--flux-density 1.16 --current-density 3.5"))
                  .exitStatus,
              0);
    committed.insert("whole");
    const auto saveMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - before)
                                      .count();
    std::uniform_int_distribution<long long> moment(0, saveMicroseconds * 3 / 2);
    int finished = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "killed " + std::to_string(i);
        std::vector<std::string> arguments{"library", "save", "--library", path, "--name", name};
        const std::vector<std::string> options = words(randomDesignOptions(random));
        arguments.insert(arguments.end(), options.begin(), options.end());
        const pid_t pid = start(arguments);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            committed.insert(name);
            ++finished;
        }
    }
    const ProgramRun list = library(path, "list", {"--json"});
    ASSERT_EQ(list.exitStatus, 0) << list.err;
    std::set<std::string> listed;
    for (const auto& design : nlohmann::json::parse(list.out)) {
        const std::string name = design["name"];
        listed.insert(name);
        const ProgramRun show = library(path, "show", {name});
        EXPECT_EQ(show.exitStatus, 0) << show.err;
        EXPECT_EQ(show.err, "") << name;  // whole, and recomputed the same
        EXPECT_TRUE(nlohmann::json::accept(show.out)) << name;
    }
    for (const std::string& name : committed) EXPECT_TRUE(listed.contains(name)) << name;
    // Killed at random moments, some saves finished and some did not.
    EXPECT_GT(finished, 0);
    EXPECT_LT(finished, 60);
}

TEST(LibraryCommand, TenWritersAtOnceLoseAndDuplicateNothing) {
    ScratchFolder folder("library");
    const std::string path = (folder / "shared.sqlite").string();
    std::vector<pid_t> writers;
    for (int w = 0; w < 10; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0; i < 100; ++i) {
                const std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
                const pid_t save =
                    start({"library", "save", "--library", path, "--name", name, "--primary", "230",
                           "--secondary", "12,1", "--core", std::to_string(1 + (w + i) % 40),
                           "--flux-density", "1.1", "--current-density", "3"});
                int status = 0;
                waitpid(save, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) _exit(1);
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ProgramRun list = library(path, "list", {"--json"});
    ASSERT_EQ(list.exitStatus, 0) << list.err;
    std::set<std::string> names;
    std::set<long long> numbers;
    const nlohmann::json designs = nlohmann::json::parse(list.out);
    for (const auto& design : designs) {
        names.insert(design["name"].get<std::string>());
        numbers.insert(design["number"].get<long long>());
    }
    EXPECT_EQ(designs.size(), 1000u);
    EXPECT_EQ(names.size(), 1000u);
    EXPECT_EQ(numbers.size(), 1000u);
}

TEST(LibraryCommand, BadFilesAreRefusedByNameWithStatusOneAndLeftAlone) {
    ScratchFolder folder("library");
    const std::string text = (folder / "notes.txt").string();
    std::ofstream(text) << "only text\n";
    const std::string readOnly = (folder / "readonly.sqlite").string();
    ASSERT_EQ(library(readOnly, "save",
                      words("--name x --primary 230 --secondary 12,1 --core 15 "
                            "--flux-density 1.16 --current-density 3.5"))
                  .exitStatus,
              0);
    ::chmod(readOnly.c_str(), 0444);
    const std::string design = (folder / "design.json").string();
    std::ofstream(design) << library(readOnly, "show", {"x"}).out;
    for (const std::string& path : {text, readOnly}) {
        const std::string before = testing::readFile(path);
        for (const std::string& verb : {std::string("save"), std::string("edit")}) {
            const ProgramRun run = verb == "save"
                                       ? library(path, "save", {"--name", "y", "--from", design})
                                       : library(path, "edit", {"x", "--notes", "n"});
            EXPECT_EQ(run.exitStatus, 1) << path << " " << verb;
            EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
        }
        EXPECT_EQ(testing::readFile(path), before);
    }
    const ProgramRun url =
        trafo({"library", "list", "--library", "postgresql://u:hunter2@localhost/trafo"});
    EXPECT_EQ(url.exitStatus, 1);
    EXPECT_EQ(url.err.find("hunter2"), std::string::npos) << url.err;
    EXPECT_NE(url.err.find("PostgreSQL"), std::string::npos) << url.err;
}

TEST(LibraryCommand, DefaultLibraryIsUnderXdgDataHomeAndMadeWhenSaving) {
    ScratchFolder folder("library");
    const std::string data = (folder / "data").string();
    const ProgramRun list = testing::runCommand(
        {"env", "XDG_DATA_HOME=" + data, TRAFO_BINARY, "library", "list", "--json"});
    EXPECT_EQ(list.exitStatus, 0) << list.err;
    EXPECT_FALSE(std::filesystem::exists(data));  // listing makes nothing
    const ProgramRun save =
        testing::runCommand({"env", "XDG_DATA_HOME=" + data, TRAFO_BINARY, "design", "--primary",
                             "230", "--secondary", "12,1", "--core", "15", "--flux-density", "1.16",
                             "--current-density", "3.5", "--save", "worked"});
    EXPECT_EQ(save.exitStatus, 0) << save.err;
    EXPECT_TRUE(std::filesystem::exists(data + "/trafo/library.sqlite"));
}

}  // namespace
}  // namespace trafo

namespace trafo {
namespace {

// Each verb takes --lang, as every command does.
TEST(LibraryCommand, EveryVerbTakesTheLanguage) {
    ScratchFolder folder("library");
    const std::string path = (folder / "library.sqlite").string();
    for (const char* verb : {"list", "export"}) {
        const ProgramRun run = library(path, verb, {"--lang", "en"});
        EXPECT_EQ(run.exitStatus, 0) << verb << ": " << run.err;
    }
    EXPECT_EQ(library(path, "show", {"1", "--lang", "en"}).err.find("unknown option"),
              std::string::npos);
}

}  // namespace
}  // namespace trafo
