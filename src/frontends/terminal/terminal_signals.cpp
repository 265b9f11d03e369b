// Signal handlers of the terminal front end; they only touch flags, a pipe and the terminal.
#include "frontends/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace trafo {

namespace {

constexpr std::array<int, 3> kEndSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kMaxReset = 256;

// Everything a handler reads, set up before the handlers are installed.
std::atomic<bool>* gBreakFlag = nullptr;
volatile std::sig_atomic_t gResized = 0;
int gWakeRead = -1;
int gWakeWrite = -1;
int gInputFd = -1;
int gOutputFd = -1;
termios gSaved{};
std::array<char, kMaxReset> gReset{};
std::size_t gResetLength = 0;
struct sigaction gPrevious[NSIG];

void wake() {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(gWakeWrite, &byte, 1);
    errno = saved;
}

void onEndSignal(int) {
    if (gBreakFlag) gBreakFlag->store(true);
    wake();
}

void onResize(int) {
    gResized = 1;
    wake();
}

void onCrash(int signal) {
    [[maybe_unused]] const ssize_t written = write(gOutputFd, gReset.data(), gResetLength);
    tcsetattr(gInputFd, TCSANOW, &gSaved);
    sigaction(signal, &gPrevious[signal], nullptr);
    raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, &gPrevious[signal]);
}

}  // namespace

TerminalSignals::TerminalSignals(std::atomic<bool>& breakFlag, int inputFd, int outputFd,
                                 const termios& saved) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    gWakeRead = fds[0];
    gWakeWrite = fds[1];
    gBreakFlag = &breakFlag;
    gResized = 0;
    gInputFd = inputFd;
    gOutputFd = outputFd;
    gSaved = saved;
    for (const int signal : kEndSignals) install(signal, onEndSignal, SA_RESTART);
    install(SIGWINCH, onResize, SA_RESTART);
    for (const int signal : kCrashSignals) install(signal, onCrash, SA_RESETHAND | SA_NODEFER);
}

TerminalSignals::~TerminalSignals() {
    for (const int signal : kEndSignals) sigaction(signal, &gPrevious[signal], nullptr);
    sigaction(SIGWINCH, &gPrevious[SIGWINCH], nullptr);
    for (const int signal : kCrashSignals) sigaction(signal, &gPrevious[signal], nullptr);
    close(gWakeRead);
    close(gWakeWrite);
    gWakeRead = gWakeWrite = -1;
    gBreakFlag = nullptr;
}

void TerminalSignals::setCrashReset(const std::string& reset) {
    gResetLength = 0;
    const std::size_t length = std::min(reset.size(), kMaxReset);
    std::memcpy(gReset.data(), reset.data(), length);
    gResetLength = length;
}

int TerminalSignals::wakeFd() const {
    return gWakeRead;
}

void TerminalSignals::drainWake() {
    char bytes[64];
    while (read(gWakeRead, bytes, sizeof bytes) > 0) {
    }
}

bool TerminalSignals::takeResize() {
    if (!gResized) return false;
    gResized = 0;
    return true;
}

}  // namespace trafo
