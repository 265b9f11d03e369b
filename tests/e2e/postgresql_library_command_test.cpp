// `trafo library` and `trafo design --save` on a PostgreSQL library, as programs against a
// server of the test's own: designs shown as `trafo design` printed them, exported the same as
// from a SQLite library, saves killed at random moments, ten writers at once, bad databases.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "postgresql_server.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::PostgresqlServer;
using testing::ProgramRun;

// Drives the trafo binary in child processes and judges it by exit status and printed output,
// turning to the server itself only to set up or inspect databases. Most commands run through a
// helper that waits for their result; the kill and many-writers tests instead launch saves without
// waiting, so that they can be interrupted or overlap. Each test makes its own server first and
// then fresh databases, whose URLs are what ties its commands together. Options written as one
// string are split at blanks, so a value that contains blanks has to be added as an element of its
// own.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The language goes after the caller's arguments, so that messages can be searched for English
// text. The vector is taken by value: callers go on using theirs, as the round-trip test does when
// it adds --save to the same design.
ProgramRun trafo(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--lang", "en"});
    return testing::runProgram(TRAFO_BINARY, arguments);
}

// Puts the fixed words in front of the caller's, so library(url, "show", {name}) runs `trafo
// library show --library URL NAME --lang en`.
ProgramRun library(const std::string& location, const std::string& verb,
                   std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), {"library", verb, "--library", location});
    return trafo(arguments);
}

// Draws advance the caller's generator, so a fixed seed repeats the same designs with the same
// standard library; another one may map the same random bits to other real numbers.
std::vector<std::string> randomDesignOptions(std::mt19937& random) {
    std::uniform_real_distribution<double> primary(100, 400);
    std::uniform_real_distribution<double> voltage(3, 50);
    std::uniform_real_distribution<double> current(0.1, 3);
    std::ostringstream options;
    // Seventeen significant digits are enough to read back exactly the double that was drawn.
    options.precision(17);
    options << "--primary " << primary(random);
    // Counts down to 0 inclusive, so a remainder of 0, 1 or 2 gives one, two or three secondaries.
    for (int k = static_cast<int>(random() % 3); k >= 0; --k)
        options << " --secondary " << voltage(random) << "," << current(random);
    // The remainders bound the values: core 1 to 40, flux density 0.9 to 1.395 (0.9 + 0.5 * 99 /
    // 100), current density 2 to 3.98.
    options << " --core " << 1 + random() % 40 << " --flux-density "
            << 0.9 + 0.5 * static_cast<double>(random() % 100) / 100 << " --current-density "
            << 2 + 2 * static_cast<double>(random() % 100) / 100;
    if (random() % 2 == 0) options << " --no-interlayers";
    return words(options.str());
}

// Starts the program without waiting for it, its output thrown away.
pid_t start(std::vector<std::string> arguments) {
    // The caller owns the returned process and has to reap it with waitpid, which is also how it
    // learns the exit status.
    const pid_t pid = fork();
    if (pid == 0) {
        std::string program = TRAFO_BINARY;
        // execv wants writable, null-terminated strings and a null pointer at the end. The
        // pointers reach into `program` and `arguments`, so neither may be changed or go away
        // before the exec.
        std::vector<char*> argv{program.data()};
        for (std::string& word : arguments) argv.push_back(word.data());
        argv.push_back(nullptr);
        // Redirected in the child after the fork, so the test's own output is untouched; the
        // descriptors stay redirected across the exec.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(TRAFO_BINARY, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and the flushing of buffers
        // copied from the test process, and the nonzero status makes the save count as failed.
        _exit(127);
    }
    return pid;
}

// A set hides duplicates, so the result answers only whether a name is there. Checks here are
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::set<std::string> listedNames(const std::string& location) {
    const ProgramRun list = library(location, "list", {"--json"});
    EXPECT_EQ(list.exitStatus, 0) << list.err;
    std::set<std::string> names;
    for (const auto& design : nlohmann::json::parse(list.out)) names.insert(design["name"]);
    return names;
}

TEST(PostgresqlLibraryCommand, SavedDesignsAreShownAsTrafoDesignPrintedThemAndExportAsSqlite) {
    TRAFO_NEED_POSTGRESQL();
    PostgresqlServer server;
    const std::string url = server.newDatabase("round");
    testing::ScratchFolder folder("library");
    const std::string file = (folder / "library.sqlite").string();
    std::mt19937 random(29);
    std::vector<std::pair<std::string, std::string>> saved;  // name, trafo design's answer
    for (int i = 0; i < 25; ++i) {
        std::vector<std::string> design{"design"};
        const std::vector<std::string> options = randomDesignOptions(random);
        design.insert(design.end(), options.begin(), options.end());
        const ProgramRun plain = trafo(design);
        // Blanks, an apostrophe, a semicolon and double quotes in the name would break a command
        // that pasted it unescaped into SQL or JSON.
        const std::string name = "random " + std::to_string(i) + " it's; \"q\"";
        std::vector<std::string> saving = design;
        saving.insert(saving.end(), {"--save", name, "--library", url});
        const ProgramRun run = trafo(saving);
        // Saving must not change what the design prints. The status is compared with the plain
        // run's, not with 0, so the test does not depend on what status a random design gets.
        ASSERT_EQ(run.out, plain.out);
        ASSERT_EQ(run.exitStatus, plain.exitStatus) << run.err;
        // The location was appended last, so replacing the last element repeats the same save,
        // name and options, into the SQLite file.
        saving.back() = file;
        ASSERT_EQ(trafo(saving).exitStatus, plain.exitStatus);
        saved.emplace_back(name, plain.out);
    }
    for (const auto& [name, answer] : saved) {
        const ProgramRun show = library(url, "show", {name});
        EXPECT_EQ(show.exitStatus, 0) << show.err;
        EXPECT_EQ(show.out, answer) << name;
        EXPECT_EQ(show.err, "") << name;  // recomputed the same
    }
    // This name was taken by the first random design, so saving another design under it has to be
    // refused.
    EXPECT_EQ(trafo({"design", "--primary", "230", "--secondary", "12,1", "--core", "15",
                     "--flux-density", "1.16", "--current-density", "3.5", "--save", saved[0].first,
                     "--library", url})
                  .exitStatus,
              1);
    // The lines exported from either store differ only in their times.
    const auto withoutTimes = [](const std::string& lines) {
        std::istringstream in(lines);
        std::string kept;
        for (std::string line; std::getline(in, line);) {
            // ordered_json keeps the fields in the order they were written, so dump() also exposes
            // a difference in field order that plain json, which sorts its keys, would hide.
            nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
            json.erase("created");
            json.erase("modified");
            kept += json.dump() + "\n";
        }
        return kept;
    };
    const ProgramRun exported = library(url, "export");
    ASSERT_EQ(exported.exitStatus, 0) << exported.err;
    EXPECT_EQ(withoutTimes(exported.out), withoutTimes(library(file, "export").out));
    // Imported into another PostgreSQL library and exported again: the same bytes.
    const std::string lines = (folder / "designs.jsonl").string();
    ASSERT_EQ(library(url, "export", {"--output", lines}).exitStatus, 0);
    const std::string other = server.newDatabase("other");
    ASSERT_EQ(library(other, "import", {lines}).exitStatus, 0);
    // The times are left in this comparison, so an import has to keep each design's created and
    // modified values and not set new ones.
    EXPECT_EQ(library(other, "export").out, exported.out);
}

TEST(PostgresqlLibraryCommand, KilledSavesLeaveEveryCommittedDesignWhole) {
    TRAFO_NEED_POSTGRESQL();
    PostgresqlServer server;
    const std::string url = server.newDatabase("killed");
    std::mt19937 random(91);
    std::set<std::string> committed;
    // Times one complete save, start of the program included, to scale the random kill moments to
    // the machine and server at hand.
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(library(url, "save",
                      words("--name whole --primary 230 --secondary 12,1 --core 15 "
                            "--flux-density 1.16 --current-density 3.5"))
                  .exitStatus,
              0);
    committed.insert("whole");
    const auto saveMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - before)
                                      .count();
    // Goes up to one and a half times the measured save: if that took 200 ms, kills fall between 0
    // and 300 ms, some during the save and some after its end.
    std::uniform_int_distribution<long long> moment(0, saveMicroseconds * 3 / 2);
    int finished = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "killed " + std::to_string(i);
        std::vector<std::string> arguments{"library", "save", "--library", url, "--name", name};
        const std::vector<std::string> options = randomDesignOptions(random);
        arguments.insert(arguments.end(), options.begin(), options.end());
        const pid_t pid = start(arguments);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        // Harmless if the program has already ended: until waitpid below reaps it, its process
        // number cannot be given to another process.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A save killed after its commit but before its exit is not counted here, though its
        // design may be in the library. For that reason the test checks that committed names are
        // listed, and not that the two sets are equal.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            committed.insert(name);
            ++finished;
        }
    }
    const std::set<std::string> listed = listedNames(url);
    // Goes through the listed names, not the committed ones, so that a design left by a killed
    // save is examined too.
    for (const std::string& name : listed) {
        const ProgramRun show = library(url, "show", {name});
        EXPECT_EQ(show.exitStatus, 0) << show.err;
        EXPECT_EQ(show.err, "") << name;  // whole, and recomputed the same
    }
    for (const std::string& name : committed) EXPECT_TRUE(listed.contains(name)) << name;
    // Both outcomes have to occur, or the run would have shown nothing about either finished or
    // interrupted saves.
    EXPECT_GT(finished, 0);
    EXPECT_LT(finished, 40);
}

TEST(PostgresqlLibraryCommand, TenWritersAtOnceIntoANewLibraryLoseAndDuplicateNothing) {
    TRAFO_NEED_POSTGRESQL();
    PostgresqlServer server;
    // The database has no library yet: the writers' first saves make it at once.
    const std::string url = server.newDatabase("shared");
    std::vector<pid_t> writers;
    // Each writer is a process that makes its 100 saves one after another, so up to ten saves run
    // at a time and 1000 in all.
    for (int w = 0; w < 10; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0; i < 100; ++i) {
                // Writer and counter together make the name unique, for example "w3-17", so no
                // save can fail because its name is taken.
                const std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
                const pid_t save =
                    start({"library", "save", "--library", url, "--name", name, "--primary", "230",
                           "--secondary", "12,1", "--core", std::to_string(1 + (w + i) % 40),
                           "--flux-density", "1.1", "--current-density", "3"});
                int status = 0;
                waitpid(save, &status, 0);
                // The first failed save ends its writer with status 1, which the parent checks
                // below.
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) _exit(1);
            }
            // The child must not run on into the parent's part of the test, nor destroy its copy
            // of `server`.
            _exit(0);
        }
        writers.push_back(pid);
    }
    // The library may be listed only after the last writer has ended, or saves still running would
    // look like lost ones.
    for (const pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ProgramRun list = library(url, "list", {"--json"});
    ASSERT_EQ(list.exitStatus, 0) << list.err;
    std::set<std::string> names;
    std::set<long long> numbers;
    const nlohmann::json designs = nlohmann::json::parse(list.out);
    for (const auto& design : designs) {
        names.insert(design["name"].get<std::string>());
        numbers.insert(design["number"].get<long long>());
    }
    // The array's size shows lost or extra designs, the two sets show repeats: if two designs
    // shared a number, `numbers` would hold 999.
    EXPECT_EQ(designs.size(), 1000u);
    EXPECT_EQ(names.size(), 1000u);
    EXPECT_EQ(numbers.size(), 1000u);
}

TEST(PostgresqlLibraryCommand, BadDatabasesGiveStatusOneNamingTheLibraryWithoutItsPassword) {
    TRAFO_NEED_POSTGRESQL();
    PostgresqlServer server;
    server.newDatabase("foreign");
    // A table with the name of one of the library's own but other columns: the database is not
    // empty, yet is no library either.
    server.sql("foreign", "CREATE TABLE designs (x integer)");
    const std::string newer = server.newDatabase("newer");
    ASSERT_EQ(library(newer, "save",
                      words("--name x --primary 230 --secondary 12,1 --core 15 "
                            "--flux-density 1.16 --current-density 3.5"))
                  .exitStatus,
              0);
    server.sql("newer", "UPDATE schema_version SET version = 2");
    std::string missing = server.url("nosuchdb");
    // Replaces the four characters ":///" with a user and password, to see that messages mask it.
    // The URL has to contain ":///", otherwise find gives npos and replace throws.
    missing.replace(missing.find(":///"), 4, "://trafo:hunter2@/");
    const std::string shownMissing = "postgresql://trafo:***@/nosuchdb";
    // `shown` is the part of the location a message has to contain, `says` a part of its reason.
    struct Case {
        std::string url;
        std::string shown;
        const char* says;
    };
    for (const Case& c :
         {Case{server.url("foreign"), "/foreign", "not a trafo design library"},
          Case{newer, "/newer", "newer"}, Case{missing, shownMissing, "nosuchdb"}}) {
        // Three databases times four commands give twelve runs, covering reading, saving, editing
        // and saving from `design`.
        for (const std::vector<std::string>& verb : {std::vector<std::string>{"library", "list"},
                                                     {"library", "save", "--name", "y"},
                                                     {"library", "edit", "x", "--notes", "n"},
                                                     {"design", "--save", "y"}}) {
            std::vector<std::string> arguments = verb;
            // The two saving commands need a complete design, so that the database is the only
            // thing left to refuse.
            if (verb[1] != "list" && verb[1] != "edit") {
                for (const std::string& word :
                     words("--primary 230 --secondary 12,1 --core 15 --flux-density 1.16 "
                           "--current-density 3.5"))
                    arguments.push_back(word);
            }
            arguments.insert(arguments.end(), {"--library", c.url});
            const ProgramRun run = trafo(arguments);
            EXPECT_EQ(run.exitStatus, 1) << verb[1] << " " << c.url << ": " << run.err;
            EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("hunter2"), std::string::npos) << run.err;
        }
    }
    // The refused commands must have changed nothing: still the one foreign table, version 2 and
    // the one design saved at the start.
    EXPECT_EQ(server.sql("foreign", "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"),
              "1\n");
    EXPECT_EQ(server.sql("newer", "SELECT version FROM schema_version"), "2\n");
    EXPECT_EQ(server.sql("newer", "SELECT count(*) FROM designs"), "1\n");
}

}  // namespace
}  // namespace trafo
