// A progress bar on a terminal, drawn only once a run has taken longer than half a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace trafo {

class ProgressBar {
  public:
    // `enabled` false: never draws (standard error is no terminal).
    ProgressBar(std::ostream& out, bool enabled);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void update(std::int64_t done, std::int64_t total);
    // Clears the bar's line if one was drawn.
    void finish();

  private:
    using Clock = std::chrono::steady_clock;
    std::ostream& out_;
    bool enabled_;
    bool drawn_ = false;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
};

// True when standard error is a terminal.
bool standardErrorIsTerminal();

}  // namespace trafo
