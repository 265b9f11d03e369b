// Finds and opens the terminal front end's module, and the PNG module of the snapshots.
#pragma once

#include <atomic>
#include <memory>

#include "console/frontend.h"
#include "frontends/window/png_module.h"

namespace trafo {

// Each module is $TRAFO_TERMINAL_MODULE or $TRAFO_PNG_MODULE when set, else beside the program
// (the build tree), else in the installed library folder. Both throw std::runtime_error when
// the module cannot be had, or the terminal cannot be taken over.
std::unique_ptr<Frontend> openTerminal(std::atomic<bool>& breakFlag);
ScreenPngFunction screenPngFunction();

}  // namespace trafo
