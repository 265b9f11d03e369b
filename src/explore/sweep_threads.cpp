#include "explore/sweep_threads.h"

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

void SweepThreads::run(int count, const std::function<void(int)>& part) {
    const std::lock_guard run(runLock_);
    const std::uint64_t generation = generation_.load(std::memory_order_relaxed);
    while (static_cast<int>(threads_.size()) < count - 1) {
        const int number = static_cast<int>(threads_.size()) + 1;
        threads_.emplace_back([this, number, generation] {
            waitForRun(generation);
            serve(number);
        });
    }
    count_ = count;
    part_ = &part;
    failure_ = nullptr;
    remaining_.store(static_cast<int>(threads_.size()), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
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

void SweepThreads::waitForRun(std::uint64_t seen) noexcept {
    spinThenWait(generation_, seen);
}

// Entered once the thread has seen its first run begin.
void SweepThreads::serve(int number) {
    for (;;) {
        if (ending_) return;
        const std::uint64_t generation = generation_.load(std::memory_order_acquire);
        if (number < count_) runPart(number);  // a smaller run gives this thread no part
        // Every kept thread counts off, with a part or without, so that the run's state stays
        // still until all have read it.
        if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) remaining_.notify_all();
        waitForRun(generation);
    }
}

}  // namespace trafo
