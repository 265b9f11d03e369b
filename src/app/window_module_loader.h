// Finds and opens the window module, for --window only.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/frontend.h"
#include "console/screen.h"

namespace trafo {

// The window cannot be had: no module, or no display. The message says which.
class WindowUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct OpenedWindow {
    std::unique_ptr<Frontend> frontend;
};

// The module is `modulePath` (TRAFO_WINDOW_MODULE) unless empty, else trafo-window.so beside the
// program (the build tree), else in the installed library folder relative to the program's. It
// stays loaded to the end of the process. `videoDriver` is the driver asked for by name
// (SDL_VIDEODRIVER), or empty. Throws WindowUnavailable.
OpenedWindow openWindow(std::atomic<bool>& breakFlag, const std::string& modulePath,
                        const std::string& videoDriver);

}  // namespace trafo
