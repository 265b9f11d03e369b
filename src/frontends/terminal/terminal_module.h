// The terminal front end as the module trafo-terminal.so gives it to the program, which opens
// the module only for a run in the terminal: ncurses loads with the module alone.
#pragma once

#include <atomic>
#include <string>

#include "console/frontend.h"

namespace trafo {

struct TerminalModule {
    // Takes over the terminal; on success gives the front end (to be deleted by the caller
    // while the module stays loaded). On failure gives nullptr and the reason in `error`.
    Frontend* (*open)(std::atomic<bool>& breakFlag, std::string& error);
};

inline constexpr char kTerminalModuleName[] = "terminal";

}  // namespace trafo
