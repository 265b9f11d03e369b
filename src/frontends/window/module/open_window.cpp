// The one entry point of the window module.
#include <exception>

#include "frontends/window/window_frontend.h"
#include "frontends/window/window_module.h"

extern "C" __attribute__((visibility("default"))) trafo::Frontend* trafo_open_window(
    std::atomic<bool>& breakFlag, const std::string& videoDriver, std::string& error) {
    try {
        return new trafo::WindowFrontend(breakFlag, videoDriver);
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

// The signature the program calls it by.
[[maybe_unused]] static constexpr trafo::OpenWindowFunction kCheckedSignature = &trafo_open_window;
