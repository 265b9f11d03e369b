// The urgent stop request, one per process as signals are.
#include "console/urgent_stop.h"

#include <atomic>

namespace trafo {

namespace {

std::atomic<bool> gUrgentStop{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void requestUrgentStop() noexcept {
    gUrgentStop.store(true);
}

bool urgentStopRequested() noexcept {
    return gUrgentStop.load();
}

void clearUrgentStop() noexcept {
    gUrgentStop.store(false);
}

}  // namespace trafo
