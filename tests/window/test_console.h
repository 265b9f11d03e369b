// A console on a front end that shows nothing, for building screens the way the program does.
#pragma once

#include <atomic>

#include "console/console.h"

namespace trafo::test {

class SilentFrontend : public Frontend {
  public:
    void present(const Screen&) override {}
    std::optional<Key> waitKey() override { return std::nullopt; }
    void tone(double, double) override {}
    void pause(double) override {}
    LocalTime now() override { return {}; }
};

struct TestConsole {
    SilentFrontend frontend;
    std::atomic<bool> breakFlag{false};
    Console console{frontend, breakFlag};
};

}  // namespace trafo::test
