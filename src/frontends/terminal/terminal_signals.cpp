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
#include <vector>

#include "console/urgent_stop.h"

namespace trafo {

namespace {

// Catches the signals that matter to a terminal program and passes them on through globals,
// because a handler receives no object; hence one TerminalSignals at a time. The constructor fills
// the globals before it installs the handlers. The break, resize and continue handlers set a flag
// first and then write a byte to a pipe, so the program polls wakeFd, calls drainWake and only
// then reads the flags. The destructor puts the earlier actions back before it closes the pipe.
constexpr std::array<int, 3> kEndSignals = {SIGINT, SIGTERM, SIGHUP};
// Signals raised by a fault of the program itself: the terminal is reset even if they were
// ignored, since an ignored fault cannot go on.
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// The other signals whose default action ends the process.
constexpr std::array<int, 14> kFatalSignals = {
    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGPIPE,   SIGTRAP, SIGXCPU,
    SIGXFSZ, SIGSYS,  SIGPROF, SIGVTALRM, SIGSTKFLT, SIGIO,   SIGPWR,
};
// A fixed buffer spares the handlers any allocation; a longer reset sequence is cut to this
// length.
constexpr std::size_t kMaxReset = 256;

// Everything a handler reads, set up before the handlers are installed.
std::atomic<bool>* gBreakFlag = nullptr;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gResumed = 0;
int gWakeRead = -1;
int gWakeWrite = -1;
int gInputFd = -1;
int gOutputFd = -1;
termios gSaved{};
termios gProgramMode{};
volatile std::sig_atomic_t gHasProgramMode = 0;
std::array<char, kMaxReset> gReset{};
std::size_t gResetLength = 0;
struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG];

void wake() {
    const int saved = errno;
    const char byte = 1;
    // The pipe does not block: when it is full the byte is lost, which does no harm, as the pipe
    // is readable already. errno is kept for the code that was interrupted.
    [[maybe_unused]] const ssize_t written = write(gWakeWrite, &byte, 1);
    errno = saved;
}

void giveTerminalBack() {
    [[maybe_unused]] const ssize_t written = write(gOutputFd, gReset.data(), gResetLength);
    tcsetattr(gInputFd, TCSANOW, &gSaved);
}

// SIGTERM and SIGHUP, and a break key pressed while the first still waits, also stop a
// printer write that waits for the device.
void onEndSignal(int signal) {
    // exchange returns the old value: the first Ctrl+C finds false and only wakes the program, a
    // second finds true and asks for the urgent stop too.
    const bool again = gBreakFlag && gBreakFlag->exchange(true);
    if (signal != SIGINT || again) requestUrgentStop();
    wake();
}

void onResize(int) {
    gResized = 1;
    wake();
}

void onFatal(int signal) {
    const int saved = errno;
    giveTerminalBack();
    // With the earlier action back in place, raising the signal again lets it end the process as
    // it would have without this handler. SA_NODEFER leaves the signal unblocked, so raise takes
    // effect here.
    sigaction(signal, &gPrevious[signal], nullptr);
    raise(signal);
    errno = saved;
}

void install(int signal, void (*handler)(int), int flags);

void onStop(int) {
    const int saved = errno;
    giveTerminalBack();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, nullptr);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    // SIGTSTP is blocked while its own handler runs; without this, raise would leave it pending
    // and the process would not stop at this point. The default action must be set before.
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // Continued: SIGCONT has put the keyboard mode back.
    struct sigaction again {};
    again.sa_handler = onStop;
    sigemptyset(&again.sa_mask);
    again.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &again, nullptr);
    errno = saved;
}

void onContinue(int) {
    const int saved = errno;
    // SIGCONT also follows a SIGSTOP, which cannot be caught, so the mode is set whether or not
    // onStop ran.
    if (gHasProgramMode) tcsetattr(gInputFd, TCSANOW, &gProgramMode);
    gResumed = 1;
    wake();
    errno = saved;
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    // Remembers success, so that the destructor restores only the actions replaced here.
    gInstalled[signal] = sigaction(signal, &action, &gPrevious[signal]) == 0;
}

// A fatal signal the program was started with ignored stays ignored.
void installUnlessIgnored(int signal, void (*handler)(int), int flags) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    install(signal, handler, flags);
}

std::vector<int> fatalSignals() {
    std::vector<int> signals(kFatalSignals.begin(), kFatalSignals.end());
    // The real-time range is known only at run time, so the list cannot be a constant like the
    // others.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

}  // namespace

TerminalSignals::TerminalSignals(std::atomic<bool>& breakFlag, int inputFd, int outputFd,
                                 const termios& saved) {
    int fds[2];
    // O_NONBLOCK keeps a handler from hanging on a full pipe and lets drainWake end on an empty
    // one; O_CLOEXEC closes the pipe in programs started by exec.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    gWakeRead = fds[0];
    gWakeWrite = fds[1];
    gBreakFlag = &breakFlag;
    gResized = 0;
    gResumed = 0;
    gInputFd = inputFd;
    gOutputFd = outputFd;
    gSaved = saved;
    gHasProgramMode = 0;
    clearUrgentStop();
    std::fill(std::begin(gInstalled), std::end(gInstalled), false);
    for (const int signal : kEndSignals) install(signal, onEndSignal, SA_RESTART);
    install(SIGWINCH, onResize, SA_RESTART);
    for (const int signal : kCrashSignals) install(signal, onFatal, SA_RESETHAND | SA_NODEFER);
    for (const int signal : fatalSignals()) {
        installUnlessIgnored(signal, onFatal, SA_RESETHAND | SA_NODEFER);
    }
    installUnlessIgnored(SIGTSTP, onStop, SA_RESTART);
    install(SIGCONT, onContinue, SA_RESTART);
}

TerminalSignals::~TerminalSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (gInstalled[signal]) sigaction(signal, &gPrevious[signal], nullptr);
        gInstalled[signal] = false;
    }
    close(gWakeRead);
    close(gWakeWrite);
    gWakeRead = gWakeWrite = -1;
    gBreakFlag = nullptr;
}

void TerminalSignals::setCrashReset(const std::string& reset) {
    // While the length is 0 a handler writes no reset bytes; the real length follows the copy.
    gResetLength = 0;
    const std::size_t length = std::min(reset.size(), kMaxReset);
    std::memcpy(gReset.data(), reset.data(), length);
    gResetLength = length;
}

void TerminalSignals::setProgramMode(const termios& mode) {
    // onContinue uses the mode only while this flag is set, so it is cleared around the copy.
    gHasProgramMode = 0;
    gProgramMode = mode;
    gHasProgramMode = 1;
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
    // Cleared before the caller acts, so a resize during the redraw is noted anew.
    gResized = 0;
    return true;
}

bool TerminalSignals::takeResumed() {
    if (!gResumed) return false;
    gResumed = 0;
    return true;
}

}  // namespace trafo
