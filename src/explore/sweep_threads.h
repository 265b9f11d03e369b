// The threads the sweeps of a process run on, kept between sweeps: starting threads for every
// sweep cost as much as a tenth of a full sweep on eight of them. A run hands each thread its
// part and returns when every part has returned.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace trafo {

// Candidates a thread is worth starting for: about 2.5 ms of sweeping. A whole-process run of
// the full space of the worked requirement (124,640 candidates) on this kind of machine (15
// cores) was quickest on 4 to 8 threads and slower again from 12 on; a space of fewer than
// this many runs on the calling thread alone.
inline constexpr std::int64_t kCandidatesPerThread = 16'000;

// The threads to sweep `candidates` on when the user names no number: one for each
// kCandidatesPerThread, at least 1 and at most `available`.
int threadsForWork(std::int64_t candidates, int available);

class SweepThreads {
  public:
    // The one set of the process; its threads live to the end of the process.
    static SweepThreads& shared();

    // Runs part(0) on the calling thread and part(1) to part(count - 1) on kept threads, started
    // when fewer are kept. Returns when every part has returned; then rethrows the exception of
    // the first part that threw one. One run at a time: a second caller waits for the first.
    void run(int count, const std::function<void(int)>& part);

    SweepThreads() = default;
    ~SweepThreads();  // after the last run: ends the threads
    SweepThreads(const SweepThreads&) = delete;
    SweepThreads& operator=(const SweepThreads&) = delete;

  private:
    void serve(int number, std::uint64_t generation);
    void runPart(int number) noexcept;
    void waitForParts() noexcept;
    std::uint64_t waitForRun(std::uint64_t seen) noexcept;  // the run that began after `seen`

    std::mutex runLock_;  // held for a whole run; guards `threads_`

    std::vector<std::thread> threads_;  // thread i runs part i + 1

    // Set before `generation_` moves on, read by the threads after they see it move.
    int count_ = 0;
    const std::function<void(int)>* part_ = nullptr;
    bool ending_ = false;

    std::atomic<std::uint64_t> generation_{0};  // counts the runs; the threads wait on it
    std::atomic<int> remaining_{0};  // parts of the run not yet returned, on the kept threads

    std::mutex failureLock_;
    std::exception_ptr failure_;
};

}  // namespace trafo
