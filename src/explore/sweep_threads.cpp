#include "explore/sweep_threads.h"

#include <algorithm>
#include <chrono>

namespace trafo {

namespace {
// How long a thread looks for the next step before it sleeps: the parts of a run end within
// microseconds of each other, and runs asked for one after another (the explorer page, a
// benchmark) follow within a fraction of a millisecond, while waking a sleeping thread takes
// tens of microseconds.
constexpr auto kSpin = std::chrono::microseconds(200);

template <typename T>
T spinThenWait(const std::atomic<T>& value, T old) noexcept {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    T now = value.load(std::memory_order_acquire);
    while (now == old && std::chrono::steady_clock::now() < until) {
        now = value.load(std::memory_order_acquire);
    }
    while (now == old) {
        value.wait(old, std::memory_order_acquire);
        now = value.load(std::memory_order_acquire);
    }
    return now;
}
}  // namespace

SweepThreads& SweepThreads::shared() {
    // Never destroyed: its threads may still be asleep in it when the process ends.
    static SweepThreads* const threads = new SweepThreads;
    return *threads;
}

SweepThreads::~SweepThreads() {
    const std::lock_guard run(runLock_);
    ending_ = true;
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

int threadsForWork(std::int64_t candidates, int available) {
    const std::int64_t useful = candidates / kCandidatesPerThread;
    return static_cast<int>(std::clamp<std::int64_t>(useful, 1, std::max(available, 1)));
}

void SweepThreads::run(int count, const std::function<void(int)>& part) {
    const std::lock_guard run(runLock_);
    const int kept = static_cast<int>(threads_.size());
    count_ = count;
    part_ = &part;
    failure_ = nullptr;
    remaining_.store(std::max(kept, count - 1), std::memory_order_relaxed);
    // The kept threads start on their parts; a thread started for this run starts on its
    // part at once, so that none waits while the others are created.
    const std::uint64_t generation = generation_.fetch_add(1, std::memory_order_release) + 1;
    generation_.notify_all();
    for (int number = kept + 1; number < count; ++number) {
        threads_.emplace_back([this, number, generation] { serve(number, generation); });
    }
    runPart(0);
    waitForParts();
    part_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
}

void SweepThreads::runPart(int number) noexcept {
    try {
        (*part_)(number);
    } catch (...) {
        const std::lock_guard guard(failureLock_);
        if (!failure_) failure_ = std::current_exception();
    }
}

void SweepThreads::waitForParts() noexcept {
    int left = remaining_.load(std::memory_order_acquire);
    while (left != 0) left = spinThenWait(remaining_, left);
}

std::uint64_t SweepThreads::waitForRun(std::uint64_t seen) noexcept {
    return spinThenWait(generation_, seen);
}

// From the run `generation` on, the thread's first.
void SweepThreads::serve(int number, std::uint64_t generation) {
    for (;;) {
        if (ending_) return;
        if (number < count_) runPart(number);  // a smaller run gives this thread no part
        // Every kept thread counts off, with a part or without, so that the run's state stays
        // still until all have read it.
        if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) remaining_.notify_all();
        generation = waitForRun(generation);
    }
}

}  // namespace trafo
