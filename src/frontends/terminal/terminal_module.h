// The terminal front end as the module trafo-terminal.so gives it to the program, which opens
// the module only for a run in the terminal: ncurses loads with the module alone.
#pragma once

#include <atomic>
#include <string>

#include "console/frontend.h"

namespace trafo {

// What the module's own copy of the console library takes over from the program's.
struct TerminalModuleLink {
    std::atomic<bool>* breakFlag = nullptr;
    std::atomic<bool>* urgentStop = nullptr;  // the program's urgent stop request
    const char* language = "cs";              // the language in use
};

// Takes over the terminal; on success gives the front end (to be deleted by the caller while
// the module stays loaded). On failure gives nullptr and the reason in `error`.
using OpenTerminalFunction = Frontend* (*)(const TerminalModuleLink& link, std::string& error);

inline constexpr const char* kOpenTerminalSymbol = "trafo_open_terminal";
inline constexpr const char* kTerminalModuleFile = "trafo-terminal.so";

}  // namespace trafo
