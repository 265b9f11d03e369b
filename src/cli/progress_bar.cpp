// The progress bar of long runs.
#include "cli/progress_bar.h"

#include <unistd.h>

#include <string>

namespace trafo {

namespace {
// Draws a bar that overwrites itself on one line, after a quiet start and at limited intervals,
// and blanks it on finish() or destruction.
constexpr auto kQuietTime = std::chrono::milliseconds(500);
constexpr auto kRedrawTime = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;
}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool enabled)
    : out_(out), enabled_(enabled), start_(Clock::now()), lastDrawn_(start_) {}

ProgressBar::~ProgressBar() {
    finish();
}

void ProgressBar::update(std::int64_t done, std::int64_t total) {
    if (!enabled_ || total <= 0) return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < kQuietTime || (drawn_ && now - lastDrawn_ < kRedrawTime)) return;
    // Needs done between 0 and total, or a string length goes negative. 30 of 120 gives 10 marks
    // and 25 %.
    const int filled = static_cast<int>(done * kBarWidth / total);
    out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] "
         << done * 100 / total << " %" << std::flush;
    drawn_ = true;
    lastDrawn_ = now;
}

void ProgressBar::finish() {
    if (!drawn_) return;
    // The longest line, at 100 %, is 48 characters; 50 blanks cover it.
    out_ << "\r" << std::string(kBarWidth + 10, ' ') << "\r" << std::flush;
    drawn_ = false;
}

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace trafo
