// The terminal front end: terminal settings, signals, keys, waiting, time.
#include "frontends/terminal/terminal_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "console/local_clock.h"
#include "frontends/terminal/curses_display.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/terminal_signals.h"

namespace trafo {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for the bytes of one key sequence to arrive together, short enough that
// Escape feels immediate.
constexpr int kEscapeDelayMilliseconds = 30;

// Runs the console on a terminal: it switches the input to single keys, waits for keys or
// deadlines, and puts the saved settings back at the end. TerminalFrontend checks that both
// descriptors are terminals and forwards nearly everything to Terminal, which owns the signals,
// the display and the decoder. The signal handlers leave flags and a byte in a wake pipe; the
// waiting loops poll that pipe and act on the flags in ordinary code.
termios savedSettings(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        throw std::runtime_error(std::string("cannot read the terminal settings: ") +
                                 std::strerror(errno));
    }
    return settings;
}

// Keys byte by byte without echo; Ctrl+C stays a signal, so that it is noticed at once, while
// the other signal and flow-control keys arrive as keys.
termios keyboardMode(const termios& saved) {
    termios settings = saved;
    // Without ICRNL and INLCR a carriage return and a line feed stay different bytes; without IXON
    // Ctrl+S and Ctrl+Q can be read.
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    settings.c_lflag |= ISIG;
    // ISIG, kept for Ctrl+C, would also turn these two characters into signals, so they are
    // disabled one by one.
    settings.c_cc[VQUIT] = _POSIX_VDISABLE;
    settings.c_cc[VSUSP] = _POSIX_VDISABLE;
    // A read returns as soon as one byte is there, with no timer of its own.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

int millisecondsUntil(Clock::time_point deadline) {
    // Rounded up, so 0.4 ms left gives 1; rounding down would give 0 and end the wait too early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

// The order of the fields matters: saved_ is read before the signals and the display are set up
// from it or after it, and mode_ is derived from it. Destruction runs backwards, so the handlers
// outlive the display.
class TerminalFrontend::Terminal {
  public:
    Terminal(std::atomic<bool>& breakFlag, int inputFd, int outputFd,
             const std::string& terminalType)
        : breakFlag_(breakFlag),
          inputFd_(inputFd),
          outputFd_(outputFd),
          saved_(savedSettings(inputFd)),
          signals_(breakFlag, inputFd, outputFd, saved_),
          display_(inputFd, outputFd, terminalType),
          decoder_(display_.utf8()),
          mode_(keyboardMode(saved_)) {
        // The reset bytes come from the display, which is built after signals_, so they can only
        // be handed over here.
        signals_.setCrashReset(display_.resetSequence());
        signals_.setProgramMode(mode_);
        tcsetattr(inputFd_, TCSANOW, &mode_);
    }

    ~Terminal() { tcsetattr(inputFd_, TCSANOW, &saved_); }

    void present(const Screen& screen) {
        noticeResize();
        display_.show(terminalCellsOf(screen), screen.rows(), screen.cursorRow, screen.cursorColumn,
                      screen.cursorVisible);
    }

    std::optional<Key> waitKey() {
        for (;;) {
            // Checked before the decoded keys, so a break is not held up by keys typed ahead.
            if (breakFlag_.load()) return std::nullopt;
            noticeResize();
            if (const std::optional<DecodedKey> decoded = decoder_.next()) {
                if (!decoded->isBreak) return decoded->key;
                breakFlag_.store(true);
                return std::nullopt;
            }
            pollfd fds[2] = {{inputFd_, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
            // Only a begun sequence limits the wait. A signal that arrives after the checks above
            // has left a byte in the pipe, so poll returns at once instead of sleeping through it.
            const int ready = poll(fds, 2, decoder_.incomplete() ? kEscapeDelayMilliseconds : -1);
            if (ready == 0) decoder_.timeOut();
            // An interrupted poll also comes here and goes back to look at the flags.
            if (ready <= 0) continue;
            // Emptied before the flags are read at the top of the loop; a signal after this leaves
            // a new byte and wakes the next poll.
            if (fds[1].revents != 0) signals_.drainWake();
            if (fds[0].revents != 0) readInput();
        }
    }

    void discardTypedAhead() {
        // Typed keys can wait in two places, unread in the system's queue and already read in the
        // decoder; both are emptied.
        tcflush(inputFd_, TCIFLUSH);
        decoder_.clear();
    }

    void tone(double seconds) {
        display_.ringBell();
        // Only notes when the tone ends and returns; finishTone does the waiting. A new tone
        // replaces the end of the one before.
        toneEnd_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds));
    }

    void finishTone() { waitUntil(toneEnd_); }

    void pause(double seconds) {
        waitUntil(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(seconds)));
    }

  private:
    void readInput() {
        char bytes[256];
        // Input beyond 256 bytes stays queued, and the next poll reports it again.
        const ssize_t count = read(inputFd_, bytes, sizeof bytes);
        if (count > 0) {
            decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            breakFlag_.store(true);  // the terminal is gone: end as the break key does
        }
    }

    // Waits, redrawing after a resize; the break key ends the wait early.
    void waitUntil(Clock::time_point deadline) {
        // The deadline is a fixed point in time, so wake-ups do not lengthen the wait. Input is
        // not read here; keys typed meanwhile remain for waitKey.
        while (!breakFlag_.load()) {
            noticeResize();
            const int left = millisecondsUntil(deadline);
            if (left == 0) return;
            pollfd wake = {signals_.wakeFd(), POLLIN, 0};
            if (poll(&wake, 1, left) > 0) signals_.drainWake();
        }
    }

    void noticeResize() {
        if (signals_.takeResumed()) {
            display_.resume();
            // Set after the display has resumed, so that mode_ is what holds in the end.
            tcsetattr(inputFd_, TCSANOW, &mode_);
        }
        if (!signals_.takeResize()) return;
        winsize size{};
        // A size of 0 means that the terminal does not know it; the display then keeps its size.
        if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            display_.resize(size.ws_row, size.ws_col);
        }
    }

    std::atomic<bool>& breakFlag_;
    int inputFd_;
    int outputFd_;
    termios saved_;
    TerminalSignals signals_;
    CursesDisplay display_;
    KeyDecoder decoder_;
    termios mode_;
    Clock::time_point toneEnd_ = Clock::now();
};

TerminalFrontend::TerminalFrontend(std::atomic<bool>& breakFlag)
    : TerminalFrontend(breakFlag, STDIN_FILENO, STDOUT_FILENO, "") {}

TerminalFrontend::TerminalFrontend(std::atomic<bool>& breakFlag, int inputFd, int outputFd,
                                   const std::string& terminalType) {
    if (!isatty(inputFd) || !isatty(outputFd)) {
        throw std::runtime_error(
            "the terminal front end needs a terminal on standard input and output "
            "(use --keys FILE without one)");
    }
    terminal_ = std::make_unique<Terminal>(breakFlag, inputFd, outputFd, terminalType);
}

TerminalFrontend::~TerminalFrontend() = default;

void TerminalFrontend::present(const Screen& screen) {
    terminal_->present(screen);
}
std::optional<Key> TerminalFrontend::waitKey() {
    return terminal_->waitKey();
}
void TerminalFrontend::discardTypedAhead() {
    terminal_->discardTypedAhead();
}
// The pitch is dropped, since the bell has none to set.
void TerminalFrontend::tone(double, double seconds) {
    terminal_->tone(seconds);
}
void TerminalFrontend::finishTone() {
    terminal_->finishTone();
}
void TerminalFrontend::pause(double seconds) {
    terminal_->pause(seconds);
}

LocalTime TerminalFrontend::now() {
    return localTimeNow();
}

}  // namespace trafo
