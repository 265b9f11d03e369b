// The headless front end.
#include "frontends/headless/headless_frontend.h"

#include "console/program_end.h"

namespace trafo {

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptKey> keys, LocalTime clock,
                                   std::atomic<bool>& breakFlag, ScreenCapture* snapshots)
    : keys_(std::move(keys)), clock_(clock), breakFlag_(breakFlag), snapshots_(snapshots) {
    // One snapshot at most before each key, one when the keys ran out, one at the end.
    if (snapshots_) snapshots_->setLargestNumber(keys_.size() + 2);
}

std::optional<Key> HeadlessFrontend::waitKey() {
    if (snapshots_ && shown_) snapshots_->snapshot(*shown_);
    if (next_ >= keys_.size()) throw KeysExhausted{};
    const ScriptKey& key = keys_[next_++];
    if (snapshots_) snapshots_->log("key " + key.name);
    if (key.isBreak) {
        breakFlag_.store(true);
        return std::nullopt;
    }
    return key.key;
}

void HeadlessFrontend::tone(double, double) {
    if (snapshots_) snapshots_->log("beep");
}

void HeadlessFrontend::finish(const Screen& screen, const std::string& endLine) {
    if (!snapshots_) return;
    snapshots_->snapshot(screen, true);
    snapshots_->log(endLine);
}

}  // namespace trafo
