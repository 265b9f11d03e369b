// The web front end.
#include "frontends/web/web_frontend.h"

#include "console/local_clock.h"
#include "frontends/web/session_messages.h"

namespace trafo {

// Joins the dialogue, which draws, sounds tones and waits for keys, to the network side, which
// feeds in keys, breaks and the stop. Screens and tones go out through the session output, while
// input changes state under one mutex and then wakes whoever waits on the condition variable.
// settings_ is declared before encoder_, which takes its glyphs from it.
WebFrontend::WebFrontend(std::atomic<bool>& breakFlag, SessionOutput& output, Settings settings)
    : breakFlag_(breakFlag),
      output_(output),
      settings_(std::move(settings)),
      encoder_(settings_.glyphs) {}

void WebFrontend::present(const Screen& screen) {
    std::vector<std::uint8_t> frame = encoder_.encode(screen);
    if (frame.empty()) return;
    ++frames_;
    frameBytes_ += frame.size();
    output_.sendBinary(std::move(frame));
}

std::optional<Key> WebFrontend::waitKey() {
    std::unique_lock lock(mutex_);
    if (keys_.empty() && !breakFlag_.load() && stop_ == SessionStop::None) {
        // Tells the page (and a test) that every key sent so far has been taken.
        output_.sendText(readyMessage(keysTaken_));
    }
    for (;;) {
        // A break or stop goes before queued keys, which stay in the queue.
        if (breakFlag_.load() || stop_ != SessionStop::None) return std::nullopt;
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            ++keysTaken_;
            return key;
        }
        // Worked out anew in each round, so a key or break that arrives during the wait moves the
        // deadline on.
        const auto deadline = lastKey_ + settings_.idleTimeout;
        if (Clock::now() >= deadline) {
            stop_ = SessionStop::IdleTimeout;
            breakFlag_.store(true);
            continue;
        }
        changed_.wait_until(lock, deadline);
    }
}

void WebFrontend::discardTypedAhead() {
    std::lock_guard lock(mutex_);
    // Discarded keys count as taken, so the total in the ready message still covers them.
    keysTaken_ += keys_.size();
    keys_.clear();
}

void WebFrontend::tone(double hertz, double seconds) {
    toneEnds_ = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Adding 0.5 rounds to the nearest millisecond: 0.0126 s becomes 13, not 12.
    output_.sendText(
        beepMessage(static_cast<int>(hertz), static_cast<int>(seconds * 1000.0 + 0.5)));
}

void WebFrontend::finishTone() {
    sleepUntil(toneEnds_);
}

void WebFrontend::pause(double seconds) {
    sleepUntil(Clock::now() +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

LocalTime WebFrontend::now() {
    return settings_.fixedClock ? *settings_.fixedClock : localTimeNow();
}

void WebFrontend::pushKey(Key key) {
    {
        std::lock_guard lock(mutex_);
        keys_.push_back(key);
        lastKey_ = Clock::now();
    }
    changed_.notify_all();
}

void WebFrontend::pushBreak() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that waitKey cannot test the flag, miss this change and then
        // sleep through the notify.
        breakFlag_.store(true);
        lastKey_ = Clock::now();
    }
    changed_.notify_all();
}

void WebFrontend::stop(SessionStop why) {
    {
        std::lock_guard lock(mutex_);
        // The first reason is kept when stop is called again.
        if (stop_ == SessionStop::None) stop_ = why;
        breakFlag_.store(true);
    }
    changed_.notify_all();
}

SessionStop WebFrontend::stopped() const {
    std::lock_guard lock(mutex_);
    return stop_;
}

// A stopped session does not sit out its pauses.
void WebFrontend::sleepUntil(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    changed_.wait_until(lock, deadline, [this] { return stop_ != SessionStop::None; });
}

}  // namespace trafo
