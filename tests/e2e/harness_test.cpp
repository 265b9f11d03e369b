// The headless program's command line: bad input gives a clear message and exit status 2;
// a script ends with the status of how the program ended.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "program_language.h"
#include "run_program.h"

namespace trafo {
namespace {

// Its messages are checked in English.
class HarnessTest : public testing::EnglishMessages {};

using testing::makeScratchFolder;
using testing::readFile;
using testing::runProgram;
namespace fs = std::filesystem;

// The static counter gives each call its own file, keys1, keys2 and so on, so one test can write
// several into the same folder. The stream is a temporary that closes at the end of its statement,
// so the keys are on disk before the path is returned. Binary mode keeps control bytes and line
// ends as given.
std::string writeKeys(const std::string& folder, const std::string& keys) {
    static int count = 0;
    const std::string path = folder + "/keys" + std::to_string(++count);
    std::ofstream(path, std::ios::binary) << keys;
    return path;
}

TEST_F(HarnessTest, BadInputIsAUsageError) {
    const std::string folder = makeScratchFolder();
    const std::string keys = writeKeys(folder, "\nab\n  <Entr>");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Besides bad names and values, the cases cover key files that cannot be read as such: a
    // missing one, a folder, and /dev/zero, which never ends and so must be cut off by the size
    // limit.
    const Case cases[] = {
        {{"--keys", keys}, "line 3, column 3: unknown key name <Entr>"},
        {{"--keys", folder + "/missing"},
         "cannot read key file " + folder + "/missing: No such file or directory"},
        {{"--keys", folder}, "cannot read key file " + folder + ": Is a directory"},
        {{"--keys", "/dev/zero"}, "cannot read key file /dev/zero: longer than 16 MiB"},
        {{"--keys", writeKeys(folder, "5"), "--screens", "/proc/no/such/folder"}, "--screens"},
        {{"--keys", writeKeys(folder, "5"), "--clock", "1992-03-05 10:00"}, "--clock"},
        {{"--keys"}, "--keys needs a value"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--screens", folder}, "--screens needs --keys"},
    };
    for (const Case& c : cases) {
        const auto run = runProgram(TRAFO_BINARY, c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        // The message is searched for within the error output, since other text may stand around
        // it.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(HarnessTest, KeysReadFromStandardInput) {
    const std::string folder = makeScratchFolder();
    // The last argument is what the program receives on its standard input, which --keys - reads
    // in place of a file.
    const auto run = runProgram(TRAFO_BINARY, {"--keys", "-", "--screens", folder}, "<Break>");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(readFile(folder + "/session.log").find("end break\n"), std::string::npos);
}

TEST_F(HarnessTest, RunningOutOfKeysIsStatus3) {
    const std::string folder = makeScratchFolder();
    const auto run =
        runProgram(TRAFO_BINARY, {"--keys", writeKeys(folder, ""), "--screens", folder});
    // An empty key file is valid input, so this is neither the usage error 2 nor the 0 of a
    // session ended by <Break>.
    EXPECT_EQ(run.exitStatus, 3);
    const std::string log = readFile(folder + "/session.log");
    // The first screen is recorded even though no key was ever pressed.
    EXPECT_NE(log.find("snapshot 0001 text"), std::string::npos) << log;
    EXPECT_NE(log.find("end keys-exhausted\n"), std::string::npos) << log;
}

TEST_F(HarnessTest, HelpShowsTheCommandLine) {
    const auto run = runProgram(TRAFO_BINARY, {"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("trafo --keys FILE|-"), std::string::npos);
}

TEST_F(HarnessTest, EndlessStandardInputIsRefusedNotHeldInMemory) {
    // The paths travel as $0 and $1 rather than inside the script, so the shell does not parse
    // them again. A pipeline returns the status of its last command, here the program's, and yes
    // stops once nobody reads its output.
    const auto run = runProgram("/bin/sh", {"-c", "yes | \"$0\" --keys - --screens \"$1\"",
                                            TRAFO_BINARY, makeScratchFolder()});
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find("cannot read key file -: longer than 16 MiB"), std::string::npos)
        << run.err;
}

TEST_F(HarnessTest, UnknownKeyNameIsShownShortAndWithoutControlBytes) {
    const std::string folder = makeScratchFolder();
    // Ten bytes, among them an escape and a bell, followed by a million x. Printed raw, the start
    // would be a terminal sequence that sets the window title.
    const std::string name = "\x1b]0;owned\x07" + std::string(1000000, 'x');
    const auto run = runProgram(TRAFO_BINARY, {"--keys", writeKeys(folder, "1<" + name + ">")});
    EXPECT_EQ(run.exitStatus, 2);
    // The digit 1 fills column 1, so the name starts in column 2. Its first 40 bytes are kept, the
    // ten at the front and 30 of the x, with the two control bytes spelled out as hex text.
    EXPECT_NE(run.err.find("line 1, column 2: unknown key name <\\x1B]0;owned\\x07" +
                           std::string(30, 'x') + "...>\n"),
              std::string::npos)
        << run.err.substr(0, 200);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    // The name shortened: the message and the usage that follows it, not the megabyte.
    EXPECT_LT(run.err.size(), 4000u);
}

TEST_F(HarnessTest, SnapshotsNeverFollowALinkPlantedInTheFolder) {
    const std::string folder = makeScratchFolder();
    const std::string target = folder + "/target";
    std::ofstream(target) << "keep";
    fs::create_directory(folder + "/screens");
    // Names the program itself writes for its first screen and its log, each already present as a
    // link to the target.
    for (const char* name : {"0001.txt", "0001.attr", "0001.png", "session.log"}) {
        fs::create_symlink(target, folder + "/screens/" + name);
    }
    const auto run = runProgram(
        TRAFO_BINARY, {"--keys", writeKeys(folder, "<Break>"), "--screens", folder + "/screens"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // Writing through any of the links would have changed this text.
    EXPECT_EQ(readFile(target), "keep");
    for (const char* name : {"0001.txt", "0001.attr", "session.log"}) {
        // symlink_status looks at the entry itself. Plain is_regular_file on the path would follow
        // a remaining link to the target, which is a regular file, and pass wrongly.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + "/screens/" + name))) << name;
    }
    EXPECT_NE(readFile(folder + "/screens/session.log").find("end break\n"), std::string::npos);
}

TEST_F(HarnessTest, MissingScreensFolderIsMadeButNotItsParent) {
    const std::string folder = makeScratchFolder();
    // Only the last part of the path is missing here, so the program may create it.
    const auto made = runProgram(
        TRAFO_BINARY, {"--keys", writeKeys(folder, "<Break>"), "--screens", folder + "/new"});
    EXPECT_EQ(made.exitStatus, 0) << made.err;
    EXPECT_NE(readFile(folder + "/new/session.log").find("end break\n"), std::string::npos);
    // Here the parent "no" is missing as well, and the run must be refused as a usage error
    // instead of building the whole path.
    const auto refused = runProgram(
        TRAFO_BINARY, {"--keys", writeKeys(folder, "<Break>"), "--screens", folder + "/no/new"});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_NE(refused.err.find("option --screens: cannot make the folder " + folder +
                               "/no/new: No such file or directory"),
              std::string::npos)
        << refused.err;
}

}  // namespace
}  // namespace trafo
