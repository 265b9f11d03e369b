// The headless front end: keys from a key script, a fixed clock, no sound, snapshots on request.
#pragma once

#include <atomic>
#include <vector>

#include "console/frontend.h"
#include "frontends/headless/key_script.h"
#include "frontends/headless/screen_capture.h"

namespace trafo {

class HeadlessFrontend : public Frontend {
  public:
    HeadlessFrontend(std::vector<ScriptKey> keys, LocalTime clock, std::atomic<bool>& breakFlag,
                     ScreenCapture* snapshots);

    void present(const Screen& screen) override { shown_ = &screen; }
    std::optional<Key> waitKey() override;  // throws KeysExhausted after the last key
    void tone(double hertz, double seconds) override;
    void pause(double) override {}
    LocalTime now() override { return clock_; }

    // The snapshot written once at the end, and the end line of the session log.
    void finish(const Screen& screen, const std::string& endLine);

  private:
    std::vector<ScriptKey> keys_;
    std::size_t next_ = 0;
    LocalTime clock_;
    std::atomic<bool>& breakFlag_;
    ScreenCapture* snapshots_;
    const Screen* shown_ = nullptr;
};

}  // namespace trafo
