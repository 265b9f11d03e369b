// The window front end: the console model shown pixel for pixel in an SDL2 window, keys from
// the keyboard, the beep through the sound device.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/frontend.h"
#include "frontends/window/screen_renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace trafo {

// Character blinking changes about 1.9 times a second; the cursor blinks twice as fast.
inline constexpr std::chrono::milliseconds kBlinkHalfPeriod{526};
inline constexpr std::chrono::milliseconds kCursorHalfPeriod{263};

BlinkPhase blinkPhaseAt(std::chrono::steady_clock::duration sinceStart);

class WindowFrontend : public Frontend {
  public:
    // Loads the console font and opens the window, scaled by the largest whole number that fits
    // the display. Throws std::runtime_error with a clear message when there is no display or
    // no font. Ctrl+C, Ctrl+Break and closing the window set `breakFlag`. `videoDriver` is the
    // video driver asked for by name (SDL_VIDEODRIVER): only that one may be a driver that
    // shows nothing.
    explicit WindowFrontend(std::atomic<bool>& breakFlag, const std::string& videoDriver = {});
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    const GlyphTable& glyphs() const { return glyphs_; }

    void present(const Screen& screen) override;
    std::optional<Key> waitKey() override;
    void discardTypedAhead() override;
    void tone(double hertz, double seconds) override;
    void finishTone() override;
    void pause(double seconds) override;
    LocalTime now() override;

  private:
    using Clock = std::chrono::steady_clock;

    void release();  // closes the window and SDL; also when the constructor fails
    void openAudio();
    // Handles the events that arrive within `timeout`, at least the first.
    void handleEvents(Clock::duration timeout);
    void handleEvent(const SDL_Event& event);
    void waitUntil(Clock::time_point deadline);
    bool blinks() const;
    void redrawIfPhaseChanged();
    void draw();
    Clock::duration untilNextPhaseChange() const;

    std::atomic<bool>& breakFlag_;
    GlyphTable glyphs_{};
    std::unique_ptr<Screen> shown_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::uint32_t audioDevice_ = 0;
    int audioRate_ = 0;
    int audioBufferSamples_ = 0;
    std::deque<Key> keys_;
    Clock::time_point started_ = Clock::now();
    BlinkPhase drawnPhase_{};
    Clock::time_point toneEnds_{};
};

}  // namespace trafo
