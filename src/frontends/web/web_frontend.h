// The web front end: the console model sent to a browser page as changes, keys from the page,
// the beep played there. One per WebSocket session; the dialogue runs on its own thread and
// the network side feeds keys in and takes messages out.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "console/frontend.h"
#include "frontends/web/frame_encoder.h"

namespace trafo {

// Where the session's messages go; called on the dialogue's thread.
class SessionOutput {
  public:
    virtual ~SessionOutput() = default;
    virtual void sendBinary(std::vector<std::uint8_t> bytes) = 0;
    virtual void sendText(std::string json) = 0;
};

// Why a session ended without the dialogue's own end.
enum class SessionStop { None, Closed, IdleTimeout, ServerStopping };

class WebFrontend : public Frontend {
  public:
    struct Settings {
        std::chrono::steady_clock::duration idleTimeout = std::chrono::minutes(30);
        std::optional<LocalTime> fixedClock;  // none: the system clock
        const GlyphTable* glyphs = nullptr;   // the graphics page's text; none: not drawn
    };

    WebFrontend(std::atomic<bool>& breakFlag, SessionOutput& output, Settings settings);

    void present(const Screen& screen) override;
    std::optional<Key> waitKey() override;
    void discardTypedAhead() override;
    void tone(double hertz, double seconds) override;
    void finishTone() override;
    void pause(double seconds) override;
    LocalTime now() override;

    // From the network side.
    void pushKey(Key key);
    void pushBreak();
    void stop(SessionStop why);  // the session ends: every wait returns, the dialogue breaks
    SessionStop stopped() const;

    std::uint64_t framesSent() const { return frames_; }
    std::uint64_t frameBytesSent() const { return frameBytes_; }

  private:
    using Clock = std::chrono::steady_clock;
    void sleepUntil(Clock::time_point deadline);

    std::atomic<bool>& breakFlag_;
    SessionOutput& output_;
    Settings settings_;
    FrameEncoder encoder_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Key> keys_;
    std::uint64_t keysTaken_ = 0;
    SessionStop stop_ = SessionStop::None;
    Clock::time_point lastKey_ = Clock::now();
    Clock::time_point toneEnds_{};
    std::uint64_t frames_ = 0;
    std::uint64_t frameBytes_ = 0;
};

}  // namespace trafo
