// A pseudo-terminal for the tests of the terminal front end: the program's side and a
// reader that collects what the front end writes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace trafo::testing {

// A thread reads all the time, because a program writing to a terminal that nobody reads blocks
// once the kernel's buffer is full.
class PseudoTerminal {
  public:
    PseudoTerminal(int rows, int columns) {
        // O_NOCTTY keeps the pair from becoming the controlling terminal of the test process.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        if (terminal_ < 0) throw std::runtime_error("cannot open the pseudo-terminal");
        resize(rows, columns);
        // Started last, when both descriptors are open and the size is set.
        reader_ = std::thread([this] { collect(); });
    }
    ~PseudoTerminal() {
        // The thread must have ended before the descriptors are closed, or it could poll a closed
        // one.
        stop_ = true;
        reader_.join();
        close(terminal_);
        close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int fd() const { return terminal_; }

    void resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &size);
    }
    void type(const std::string& bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("cannot type into the pseudo-terminal");
        }
    }
    // Everything written so far, once the output has been quiet for a moment.
    std::string output() {
        // Returns when two looks 50 ms apart find the same size: at once after the first if
        // nothing was written, otherwise after at least two. The lock is not held while sleeping,
        // so the reader can go on appending.
        std::size_t seen = 0;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::lock_guard lock(mutex_);
            if (written_.size() == seen) return written_;
            seen = written_.size();
        }
    }
    std::string takeOutput() {
        // Called before locking, since output() takes the same mutex, which is not recursive.
        std::string all = output();
        std::lock_guard lock(mutex_);
        written_.clear();
        return all;
    }

  private:
    void collect() {
        while (!stop_) {
            pollfd ready = {master_, POLLIN, 0};
            // The 10 ms limit lets the loop notice stop_ even when no output comes.
            if (poll(&ready, 1, 10) <= 0) continue;
            char bytes[4096];
            const ssize_t count = read(master_, bytes, sizeof bytes);
            if (count <= 0) continue;
            std::lock_guard lock(mutex_);
            written_.append(bytes, static_cast<std::size_t>(count));
        }
    }

    int master_ = -1;
    int terminal_ = -1;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string written_;
    std::thread reader_;
};

}  // namespace trafo::testing
