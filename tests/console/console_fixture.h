// A console on the headless front end, with helpers to read the model back.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "console/console.h"
#include "frontends/headless/headless_frontend.h"
#include "screen_rows.h"

namespace trafo::testing {

// Gives each test a Console on a headless front end whose keys come from a script. SetUp starts
// one without keys, and a test calls start again with its own script, which replaces both objects
// and so clears the screen. The helpers read rows, attributes and the cursor back.
class ConsoleTest : public ::testing::Test {
  protected:
    void start(const std::string& keys = "", LocalTime clock = {}) {
        frontend =
            std::make_unique<HeadlessFrontend>(parseKeyScript(keys), clock, breakFlag, nullptr);
        console = std::make_unique<Console>(*frontend, breakFlag);
    }
    void SetUp() override { start(); }

    std::string row(int r) const { return testing::screenRow(console->screen(), r); }
    std::string rowTrimmed(int r) const { return testing::withoutTrailingBlanks(row(r)); }
    int attribute(int r, int c) const { return console->screen().textAt(r, c).attribute; }
    std::pair<int, int> cursor() const { return {console->cursorRow(), console->cursorColumn()}; }

    // Shared by the front end and the console, so it is declared before both and destroyed after
    // them; start does not reset it.
    std::atomic<bool> breakFlag{false};
    std::unique_ptr<HeadlessFrontend> frontend;
    std::unique_ptr<Console> console;
};

}  // namespace trafo::testing
