// The kept threads: every part of a run once, the first on the caller, failures handed back.
#include "explore/sweep_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace trafo {
namespace {

struct PartsSeen {
    std::mutex lock;
    std::vector<int> parts;
    std::set<std::thread::id> threads;
    std::thread::id first;
};

void runAndRecord(SweepThreads& pool, int count, PartsSeen& seen) {
    pool.run(count, [&](int part) {
        const std::lock_guard guard(seen.lock);
        seen.parts.push_back(part);
        seen.threads.insert(std::this_thread::get_id());
        if (part == 0) seen.first = std::this_thread::get_id();
    });
}

TEST(SweepThreads, EveryPartOnceEachOnAThreadOfItsOwnInRunsThatGrowAndShrink) {
    SweepThreads pool;
    for (const int count : {4, 2, 7, 1, 7, 3}) {
        PartsSeen seen;
        runAndRecord(pool, count, seen);
        std::sort(seen.parts.begin(), seen.parts.end());
        std::vector<int> expected(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(seen.parts, expected) << count;
        EXPECT_EQ(seen.threads.size(), static_cast<std::size_t>(count)) << count;
        EXPECT_EQ(seen.first, std::this_thread::get_id()) << count;
    }
}

TEST(SweepThreads, AFailingPartIsRethrownAfterTheOthersHaveReturned) {
    SweepThreads pool;
    std::atomic<int> returned{0};
    EXPECT_THROW(pool.run(6,
                          [&](int part) {
                              if (part == 3) throw std::runtime_error("part 3");
                              std::this_thread::sleep_for(std::chrono::milliseconds(20));
                              ++returned;
                          }),
                 std::runtime_error);
    EXPECT_EQ(returned.load(), 5);
    PartsSeen after;  // the threads serve the next run as before
    runAndRecord(pool, 6, after);
    EXPECT_EQ(after.parts.size(), 6u);
}

TEST(SweepThreads, RunsFromTwoCallersAtOnceEachGetAllTheirParts) {
    SweepThreads pool;
    PartsSeen a;
    PartsSeen b;
    std::thread other([&] { runAndRecord(pool, 5, a); });
    runAndRecord(pool, 3, b);
    other.join();
    EXPECT_EQ(a.parts.size(), 5u);
    EXPECT_EQ(b.parts.size(), 3u);
}

// One thread for each kCandidatesPerThread, never none and never more than there are.
TEST(SweepThreads, ThreadsByTheAmountOfWork) {
    struct Case {
        std::int64_t candidates;
        int available;
        int threads;
    };
    const Case cases[] = {
        {0, 15, 1},
        {kCandidatesPerThread - 1, 15, 1},
        {2 * kCandidatesPerThread - 1, 15, 1},
        {2 * kCandidatesPerThread, 15, 2},
        {124'640, 15, 7},
        {20'000'000, 15, 15},
        {20'000'000, 1, 1},
        {20'000'000, 0, 1},  // the machine does not say
    };
    for (const Case& c : cases) {
        EXPECT_EQ(threadsForWork(c.candidates, c.available), c.threads)
            << c.candidates << " candidates on " << c.available;
    }
}

}  // namespace
}  // namespace trafo
