// Runs result pages on a headless console and keeps a copy of the screen at every key wait.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "design/core_catalogue.h"
#include "dialogue/dialogue.h"
#include "frontends/headless/headless_frontend.h"
#include "frontends/headless/key_script.h"

namespace trafo::testing {

// The headless front end's screen capture kept in memory: a copy at every key wait.
struct ScreenCopies : ScreenCapture {
    void snapshot(const Screen& screen, bool) override {
        shots.push_back(std::make_unique<Screen>(screen));
    }
    std::vector<std::unique_ptr<Screen>> shots;  // the screen as each key was awaited
};

// ScreenCopies comes first, so that it exists before the headless front end is handed it.
class CapturingFrontend : public ScreenCopies, public HeadlessFrontend {
  public:
    CapturingFrontend(const std::string& keys, LocalTime clock, std::atomic<bool>& breakFlag)
        : HeadlessFrontend(parseKeyScript(keys), clock, breakFlag, this) {}
};

// The screen model holds no glyph pixels: every cell that text was written into is all black,
// so the lit pixels of the page are exactly the rules drawn after the texts.
struct PageRun {
    explicit PageRun(DesignRecord& record, const std::string& keys,
                     LocalTime clock = LocalTime{1992, 3, 5, 10, 0, 0, 0})
        : frontend(keys, clock, breakFlag), dialogue{console, record, storedCoreCatalogue(), ""} {}

    std::atomic<bool> breakFlag{false};
    CapturingFrontend frontend;
    Console console{frontend, breakFlag};
    Dialogue dialogue;
};

}  // namespace trafo::testing
