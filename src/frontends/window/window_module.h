// The window front end as the module trafo-window.so gives it to the program, which opens the
// module only for --window: SDL2 and the libraries it brings load with the module alone.
#pragma once

#include <atomic>
#include <string>

#include "console/frontend.h"

namespace trafo {

struct WindowModule {
    // Opens the window (`videoDriver`: the driver asked for by name, or empty); on success
    // gives the front end (to be deleted by the caller while the module stays loaded). On
    // failure gives nullptr and the reason in `error`.
    Frontend* (*open)(std::atomic<bool>& breakFlag, const std::string& videoDriver,
                      std::string& error);
};

inline constexpr char kWindowModuleName[] = "window";

}  // namespace trafo
