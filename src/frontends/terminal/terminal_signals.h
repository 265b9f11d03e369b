// The signals of a terminal program: break, end and hang-up set the break flag, a resize is
// noted, a stop gives the terminal back until the program continues, and every signal that
// ends the program resets the terminal before it takes its course.
#pragma once

#include <termios.h>

#include <atomic>
#include <string>

namespace trafo {

// Installs the handlers for its lifetime; one at a time.
class TerminalSignals {
  public:
    // Before the program ends or stops, `saved` is restored on `inputFd`, after the reset
    // sequence went to `outputFd`.
    TerminalSignals(std::atomic<bool>& breakFlag, int inputFd, int outputFd, const termios& saved);
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The bytes that put the terminal back into its usual state: attributes, cursor, screen.
    void setCrashReset(const std::string& reset);
    // The program's keyboard mode, set again when the program continues after a stop.
    void setProgramMode(const termios& mode);

    // Becomes readable when a signal arrived; poll it beside the input.
    int wakeFd() const;
    void drainWake();
    // Whether the terminal was resized since the last call.
    bool takeResize();
    // Whether the program continued after a stop since the last call: the screen is redrawn.
    bool takeResumed();
};

}  // namespace trafo
