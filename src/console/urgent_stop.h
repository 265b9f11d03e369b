// A request to end at once, even in the middle of a printer write that waits for the device:
// an end signal or a second break key. The first break key waits for the menu instead.
#pragma once

#include <atomic>

namespace trafo {

// Safe to call from a signal handler.
void requestUrgentStop() noexcept;
bool urgentStopRequested() noexcept;
void clearUrgentStop() noexcept;

// The request is one per process, as signals are. A module has a copy of this library of its
// own: it shares the program's request by taking the program's flag before it installs its
// signal handlers.
std::atomic<bool>& urgentStopFlag() noexcept;
void shareUrgentStopOf(std::atomic<bool>& programFlag) noexcept;

}  // namespace trafo
