// The front ends' modules: the terminal, the window, and the PNG pictures of the snapshots.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/frontend.h"
#include "frontends/window/png_module.h"

namespace trafo {

// The window cannot be had: no module, or no display. The message says which.
class WindowUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Takes over the terminal. Throws std::runtime_error when the module cannot be had or the
// terminal cannot be taken over.
std::unique_ptr<Frontend> openTerminal(std::atomic<bool>& breakFlag);

// Opens the window; `videoDriver` is the driver asked for by name (SDL_VIDEODRIVER), or empty.
// Throws WindowUnavailable.
std::unique_ptr<Frontend> openWindow(std::atomic<bool>& breakFlag, const std::string& videoDriver);

// Throws std::runtime_error when the module cannot be had.
ScreenPngFunction screenPngFunction();

}  // namespace trafo
