// Where the headless front end hands the screen each time it waits for a key, and its session
// log: the snapshot files of --screens, or a test's copies of the screens.
#pragma once

#include <cstddef>
#include <string>

#include "console/screen.h"

namespace trafo {

class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    // The screen as a key is awaited, and once more at the end (forced).
    virtual void snapshot(const Screen& screen, bool force = false) = 0;
    virtual void log(const std::string&) {}
    // How many snapshots may come at most.
    virtual void setLargestNumber(std::size_t) {}
};

}  // namespace trafo
