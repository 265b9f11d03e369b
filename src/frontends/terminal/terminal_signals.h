// The signals of a terminal program: break, end and hang-up set the break flag, a resize is
// noted, and a crash resets the terminal before the signal takes its course.
#pragma once

#include <termios.h>

#include <atomic>
#include <string>

namespace trafo {

// Installs the handlers for its lifetime; one at a time.
class TerminalSignals {
  public:
    // On a crash `saved` is restored on `inputFd`, after the reset sequence went to `outputFd`.
    TerminalSignals(std::atomic<bool>& breakFlag, int inputFd, int outputFd, const termios& saved);
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The bytes that put the terminal back into its usual state: attributes, cursor, screen.
    void setCrashReset(const std::string& reset);

    // Becomes readable when a signal arrived; poll it beside the input.
    int wakeFd() const;
    void drainWake();
    // Whether the terminal was resized since the last call.
    bool takeResize();
};

}  // namespace trafo
