// The front end for a terminal: the console model shown with ncursesw, keys from the terminal,
// the bell, and the terminal given back as it was on every way out.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "console/frontend.h"

namespace trafo {

class TerminalFrontend : public Frontend {
  public:
    // Takes over the terminal of standard input and output; throws std::runtime_error when
    // there is none.
    explicit TerminalFrontend(std::atomic<bool>& breakFlag);
    // Takes over the terminal open on the two descriptors, of the given terminal type.
    TerminalFrontend(std::atomic<bool>& breakFlag, int inputFd, int outputFd,
                     const std::string& terminalType);
    ~TerminalFrontend() override;
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    void present(const Screen& screen) override;
    std::optional<Key> waitKey() override;
    void discardTypedAhead() override;
    void tone(double hertz, double seconds) override;
    void finishTone() override;
    void pause(double seconds) override;
    LocalTime now() override;

  private:
    class Terminal;
    std::unique_ptr<Terminal> terminal_;
};

}  // namespace trafo
