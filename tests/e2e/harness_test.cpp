// The headless program's command line: bad input gives a clear message and exit status 2;
// a script ends with the status of how the program ended.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "run_program.h"

namespace trafo {
namespace {

using testing::makeScratchFolder;
using testing::readFile;
using testing::runProgram;

std::string writeKeys(const std::string& folder, const std::string& keys) {
    static int count = 0;
    const std::string path = folder + "/keys" + std::to_string(++count);
    std::ofstream(path, std::ios::binary) << keys;
    return path;
}

TEST(HarnessTest, BadInputIsAUsageError) {
    const std::string folder = makeScratchFolder();
    const std::string keys = writeKeys(folder, "\nab\n  <Entr>");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--keys", keys}, "line 3, column 3: unknown key name <Entr>"},
        {{"--keys", folder + "/missing"}, "cannot read key file"},
        {{"--keys", writeKeys(folder, "5"), "--screens", "/proc/no/such/folder"}, "--screens"},
        {{"--keys", writeKeys(folder, "5"), "--clock", "1992-03-05 10:00"}, "--clock"},
        {{"--keys"}, "--keys needs a value"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--screens", folder}, "--screens needs --keys"},
    };
    for (const Case& c : cases) {
        const auto run = runProgram(TRAFO_BINARY, c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(HarnessTest, KeysReadFromStandardInput) {
    const std::string folder = makeScratchFolder();
    const auto run = runProgram(TRAFO_BINARY, {"--keys", "-", "--screens", folder}, "<Break>");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(readFile(folder + "/session.log").find("end break\n"), std::string::npos);
}

TEST(HarnessTest, RunningOutOfKeysIsStatus3) {
    const std::string folder = makeScratchFolder();
    const auto run =
        runProgram(TRAFO_BINARY, {"--keys", writeKeys(folder, ""), "--screens", folder});
    EXPECT_EQ(run.exitStatus, 3);
    const std::string log = readFile(folder + "/session.log");
    EXPECT_NE(log.find("snapshot 0001 text"), std::string::npos) << log;
    EXPECT_NE(log.find("end keys-exhausted\n"), std::string::npos) << log;
}

TEST(HarnessTest, HelpShowsTheCommandLine) {
    const auto run = runProgram(TRAFO_BINARY, {"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("trafo --keys FILE|-"), std::string::npos);
}

}  // namespace
}  // namespace trafo
