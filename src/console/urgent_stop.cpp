// The urgent stop request.
#include "console/urgent_stop.h"

namespace trafo {

namespace {

std::atomic<bool> gOwnUrgentStop{false};
// Every function goes through this pointer, so redirecting it once moves requests, queries and
// clears to the shared flag together.
std::atomic<std::atomic<bool>*> gUrgentStop{&gOwnUrgentStop};
// A signal handler touches both atomics; one built on a lock could deadlock if the signal
// interrupted its holder.
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free);

}  // namespace

void requestUrgentStop() noexcept {
    gUrgentStop.load()->store(true);
}

bool urgentStopRequested() noexcept {
    return gUrgentStop.load()->load();
}

void clearUrgentStop() noexcept {
    gUrgentStop.load()->store(false);
}

std::atomic<bool>& urgentStopFlag() noexcept {
    return *gUrgentStop.load();
}

// Keeps only the address, so the program's flag must outlive its use here.
void shareUrgentStopOf(std::atomic<bool>& programFlag) noexcept {
    gUrgentStop.store(&programFlag);
}

}  // namespace trafo
