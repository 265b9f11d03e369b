// Keys a session may send: a bucket of `burst` keys that refills at `perSecond`.
#pragma once

#include <algorithm>
#include <chrono>

namespace trafo {

class KeyRateLimit {
  public:
    using Clock = std::chrono::steady_clock;

    KeyRateLimit(double perSecond, double burst)
        : perSecond_(perSecond), burst_(burst), tokens_(burst) {}

    // Takes one key from the bucket; false when the session sends faster than allowed.
    bool take(Clock::time_point now = Clock::now()) {
        if (started_) {
            const std::chrono::duration<double> since = now - last_;
            tokens_ = std::min(burst_, tokens_ + since.count() * perSecond_);
        }
        started_ = true;
        last_ = now;
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

  private:
    double perSecond_;
    double burst_;
    double tokens_;
    bool started_ = false;
    Clock::time_point last_{};
};

}  // namespace trafo
