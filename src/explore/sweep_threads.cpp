#include "explore/sweep_threads.h"

#include <chrono>

namespace trafo {

namespace {
// How long the calling thread looks for the other parts' end before it sleeps: the parts of a
// run end within microseconds of each other, and waking a sleeping thread takes far longer.
constexpr auto kSpin = std::chrono::microseconds(200);
}  // namespace

SweepThreads& SweepThreads::shared() {
    // Never destroyed: its threads may still be asleep in it when the process ends.
    static SweepThreads* const threads = new SweepThreads;
    return *threads;
}

SweepThreads::~SweepThreads() {
    {
        const std::lock_guard guard(lock_);
        ending_ = true;
    }
    started_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void SweepThreads::run(int count, const std::function<void(int)>& part) {
    const std::lock_guard run(runLock_);
    std::exception_ptr failure;
    {
        std::unique_lock guard(lock_);
        while (static_cast<int>(threads_.size()) < count - 1) {
            const int number = static_cast<int>(threads_.size()) + 1;
            threads_.emplace_back([this, number] { serve(number); });
        }
        count_ = count;
        part_ = &part;
        failure_ = nullptr;
        remaining_.store(count - 1);
        ++generation_;
    }
    started_.notify_all();
    runPart(0);
    waitForParts();
    {
        const std::lock_guard guard(lock_);
        part_ = nullptr;
        failure = failure_;
    }
    if (failure) std::rethrow_exception(failure);
}

void SweepThreads::runPart(int number) noexcept {
    try {
        (*part_)(number);
    } catch (...) {
        const std::lock_guard guard(lock_);
        if (!failure_) failure_ = std::current_exception();
    }
}

void SweepThreads::waitForParts() noexcept {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    int left = remaining_.load();
    while (left != 0 && std::chrono::steady_clock::now() < until) left = remaining_.load();
    while (left != 0) {
        remaining_.wait(left);
        left = remaining_.load();
    }
}

void SweepThreads::serve(int number) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock guard(lock_);
            started_.wait(guard, [&] { return ending_ || generation_ != seen; });
            if (ending_) return;
            seen = generation_;
            if (number >= count_) continue;  // a smaller run: this thread has no part
        }
        runPart(number);
        if (remaining_.fetch_sub(1) == 1) remaining_.notify_all();
    }
}

}  // namespace trafo
