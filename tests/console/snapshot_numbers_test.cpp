// Snapshot numbers of the headless front end: wide enough that the names sort in the order of
// the snapshots, however long the key script.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "frontends/headless/snapshot_writer.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

// The name of the first snapshot written for a script of `keyCount` keys.
std::string firstSnapshotName(std::size_t keyCount) {
    char pattern[] = "/tmp/trafo-numbers-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    std::string name;
    {
        SnapshotWriter snapshots(folder);
        std::atomic<bool> breakFlag{false};
        HeadlessFrontend frontend(
            std::vector<ScriptKey>(keyCount, ScriptKey{Key::of('1'), false, "1"}),
            LocalTime{1992, 3, 5, 10, 0, 0, 0}, breakFlag, &snapshots);
        const auto screen = std::make_unique<Screen>();
        frontend.present(*screen);
        frontend.waitKey();
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".txt") name = entry.path().filename();
        }
    }
    fs::remove_all(folder);
    return name;
}

TEST(SnapshotNumbers, FourDigitsUntilTheScriptNeedsMore) {
    EXPECT_EQ(firstSnapshotName(10), "0001.txt");
    EXPECT_EQ(firstSnapshotName(9997), "0001.txt");
    EXPECT_EQ(firstSnapshotName(9998), "00001.txt");  // its last snapshot is number 10000
    EXPECT_EQ(firstSnapshotName(123456), "000001.txt");
}

}  // namespace
}  // namespace trafo
