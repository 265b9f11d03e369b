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

class CapturingFrontend : public HeadlessFrontend {
  public:
    CapturingFrontend(const std::string& keys, LocalTime clock, std::atomic<bool>& breakFlag)
        : HeadlessFrontend(parseKeyScript(keys), clock, breakFlag, nullptr) {}

    void present(const Screen& screen) override {
        shown_ = &screen;
        HeadlessFrontend::present(screen);
    }
    Key waitKey() override {
        if (shown_) shots.push_back(std::make_unique<Screen>(*shown_));
        return HeadlessFrontend::waitKey();
    }

    std::vector<std::unique_ptr<Screen>> shots;  // the screen as each key was awaited

  private:
    const Screen* shown_ = nullptr;
};

// A console without glyphs: every cell that text was written into is all black, so the lit
// pixels of the page are exactly the rules drawn after the texts.
struct PageRun {
    explicit PageRun(DesignRecord& record, const std::string& keys,
                     LocalTime clock = LocalTime{1992, 3, 5, 10, 0, 0, 0})
        : frontend(keys, clock, breakFlag), dialogue{console, record, catalogue, ""} {}

    std::atomic<bool> breakFlag{false};
    CapturingFrontend frontend;
    Console console{frontend, breakFlag};
    CoreCatalogue catalogue;
    Dialogue dialogue;
};

}  // namespace trafo::testing
