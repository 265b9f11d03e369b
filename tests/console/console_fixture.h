// A console on the headless front end, with helpers to read the model back.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "console/console.h"
#include "frontends/headless/headless_frontend.h"

namespace trafo::testing {

class ConsoleTest : public ::testing::Test {
  protected:
    void start(const std::string& keys = "", LocalTime clock = {}) {
        frontend =
            std::make_unique<HeadlessFrontend>(parseKeyScript(keys), clock, breakFlag, nullptr);
        console = std::make_unique<Console>(*frontend, breakFlag);
    }
    void SetUp() override { start(); }

    std::string row(int r) const {
        std::string out;
        const Screen& s = console->screen();
        for (int c = 1; c <= kColumns; ++c) {
            out.push_back(static_cast<char>(
                s.mode == ScreenMode::TextScreen
                    ? s.textAt(r, c).character
                    : (s.graphicsAt(r, c).hasText ? s.graphicsAt(r, c).character : ' ')));
        }
        return out;
    }
    std::string rowTrimmed(int r) const {
        std::string text = row(r);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    int attribute(int r, int c) const { return console->screen().textAt(r, c).attribute; }
    std::pair<int, int> cursor() const { return {console->cursorRow(), console->cursorColumn()}; }

    std::atomic<bool> breakFlag{false};
    std::unique_ptr<HeadlessFrontend> frontend;
    std::unique_ptr<Console> console;
};

}  // namespace trafo::testing
