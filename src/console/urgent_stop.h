// A request to end at once, even in the middle of a printer write that waits for the device:
// an end signal or a second break key. The first break key waits for the menu instead.
#pragma once

namespace trafo {

// Safe to call from a signal handler.
void requestUrgentStop() noexcept;
bool urgentStopRequested() noexcept;
void clearUrgentStop() noexcept;

}  // namespace trafo
