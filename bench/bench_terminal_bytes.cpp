// Bytes the terminal front end writes for the worked design session, beside a rendering that
// writes only the changed cells with the fewest attribute changes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "dialogue/flow.h"
#include "frontends/terminal/terminal_cells.h"
#include "frontends/terminal/terminal_colours.h"
#include "frontends/terminal/terminal_frontend.h"

namespace trafo {
namespace {

// 230 V primary, one secondary 12 V 1 A, core 15, B 1.16, J 3.5, interlayers, reserve
// accepted, the two result pages, then the menu's end.
constexpr std::string_view kWorkedSession = "\rn230\ra1\r12\r1\r15\r1.16\r3.5\r\raa\r\r5";
constexpr const char* kTerminalType = "screen-256color";  // 16 colours, not redefinable

// Compares the mode, the cursor and the full text, graphics text and pixel arrays. The cheap
// fields come first, so the large comparisons run only when those agree.
bool sameScreen(const Screen& a, const Screen& b) {
    return a.mode == b.mode && a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn &&
           a.cursorVisible == b.cursorVisible &&
           std::memcmp(a.text.data(), b.text.data(), sizeof a.text) == 0 &&
           std::memcmp(a.graphicsText.data(), b.graphicsText.data(), sizeof a.graphicsText) == 0 &&
           std::memcmp(a.pixels.data(), b.pixels.data(), sizeof a.pixels) == 0;
}

// Runs the session and keeps every screen that the user could see.
class RecordingFrontend : public Frontend {
  public:
    // Only a view is kept, so the characters must outlive the front end; kWorkedSession is a
    // literal and does.
    explicit RecordingFrontend(std::string_view keys) : keys_(keys) {}
    // Keeps a copy of the screen, as the caller may go on changing its own. A screen equal to the
    // last one kept is dropped, but one that comes back after a different screen is kept again.
    void present(const Screen& screen) override {
        if (screens.empty() || !sameScreen(*screens.back(), screen)) {
            screens.push_back(std::make_unique<Screen>(screen));
        }
    }
    // Hands out one byte of the script as one key, and throws once the script is used up instead
    // of waiting.
    std::optional<Key> waitKey() override {
        if (next_ == keys_.size()) throw KeysExhausted{};
        return Key::of(static_cast<std::uint8_t>(keys_[next_++]));
    }
    void tone(double, double) override {}
    void pause(double) override {}
    // A fixed clock keeps any time drawn on the screens the same from run to run.
    LocalTime now() override { return LocalTime{1992, 3, 5, 10, 0, 0, 0}; }

    std::vector<std::unique_ptr<Screen>> screens;

  private:
    std::string_view keys_;
    std::size_t next_ = 0;
};

std::vector<std::unique_ptr<Screen>> workedSessionScreens() {
    RecordingFrontend frontend(kWorkedSession);
    std::atomic<bool> breakFlag{false};
    auto console = std::make_unique<Console>(frontend, breakFlag);
    auto record = std::make_unique<DesignRecord>();
    Dialogue dialogue{*console, *record, storedCoreCatalogue(), "/dev/null"};
    runProgram(dialogue);
    // A member is not moved implicitly on return, and a vector of unique_ptr cannot be copied, so
    // the move is spelled out.
    return std::move(frontend.screens);
}

// The cheapest ANSI sequences for the same cells: a move only where the cursor is not
// already, one SGR with just the parameters that change.
class MinimalRendering {
  public:
    // Counts the bytes without writing them. The cells, cursor and attributes left by one call are
    // the starting point of the next, so the screens must come in the order shown.
    std::size_t bytesFor(const Screen& screen) {
        const TerminalCells cells = terminalCellsOf(screen);
        std::size_t bytes = 0;
        for (const CellSpan& span : changedSpans(shown_, cells)) {
            // No move is needed when the last output ended just where this span begins. Otherwise
            // row 9, column 19, counted from 0, becomes ESC [ 10 ; 20 H, which is 2 + 2 + 4 = 8
            // bytes.
            if (span.row != row_ || span.column != column_) {
                bytes += std::to_string(span.row + 1).size() +
                         std::to_string(span.column + 1).size() + 4;  // ESC [ r ; c H
            }
            for (int column = span.column; column < span.column + span.length; ++column) {
                const TerminalCell& cell = cells[span.row * kColumns + column];
                bytes += attributeBytes(cell);
                std::string text;
                appendUtf8(text, cell.character);
                bytes += text.size();
            }
            row_ = span.row;
            column_ = span.column + span.length;
        }
        shown_ = cells;
        if (screen.cursorVisible != cursorVisible_) bytes += 6;  // ESC [ ? 25 h / l
        cursorVisible_ = screen.cursorVisible;
        // The screen's cursor counts from 1 and row_ and column_ from 0. A hidden cursor is left
        // where the output ended, at no cost.
        if (screen.cursorVisible &&
            (screen.cursorRow - 1 != row_ || screen.cursorColumn - 1 != column_)) {
            row_ = screen.cursorRow - 1;
            column_ = screen.cursorColumn - 1;
            bytes += std::to_string(row_ + 1).size() + std::to_string(column_ + 1).size() + 4;
        }
        return bytes;
    }

  private:
    // Gives the SGR parameter for a colour. A foreground whose ANSI index is 1 becomes "31", and
    // index 9 becomes "91", from 90 + 9 - 8.
    static std::string colourCode(int pcColour, bool background) {
        if (pcColour == kTerminalDefault) return background ? "49" : "39";
        const int ansi = foregroundColour(pcColour, ColourSupport::Sixteen).index;
        if (background) return std::to_string(40 + ansi);
        return std::to_string(ansi >= 8 ? 90 + ansi - 8 : 30 + ansi);
    }

    // Must be called once for each written cell, in output order, because it also records the
    // cell's attributes as the current ones. Cells that share their attributes with the one before
    // cost nothing.
    std::size_t attributeBytes(const TerminalCell& cell) {
        std::vector<std::string> parameters;
        if (cell.foreground != attributes_.foreground) {
            parameters.push_back(colourCode(cell.foreground, false));
        }
        if (cell.background != attributes_.background) {
            parameters.push_back(colourCode(cell.background, true));
        }
        if (cell.blink != attributes_.blink) parameters.push_back(cell.blink ? "5" : "25");
        attributes_ = cell;
        if (parameters.empty()) return 0;
        // Each parameter is counted with a separator, and the last has none, hence the 1 taken
        // off. For "91" and "5" this is 3 + 3 + 2 - 1 = 7, the length of ESC [ 91 ; 5 m.
        std::size_t bytes = 3;  // ESC [ ... m
        for (const std::string& parameter : parameters) bytes += parameter.size() + 1;
        return bytes - 1;
    }

    TerminalCells shown_{};
    TerminalCell attributes_{};
    int row_ = 0;
    int column_ = 0;
    bool cursorVisible_ = true;
};

// Counts what the front end writes on the program's side of a pseudo-terminal. The reader
// blocks on the master side until the end mark written after the front end comes through,
// so no run waits for a time-out of its own.
class CountingTerminal {
  public:
    // The terminal side can be opened only after grantpt and unlockpt. O_NOCTTY keeps either side
    // from becoming the process's controlling terminal.
    CountingTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master_);
        unlockpt(master_);
        terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        winsize size{};
        size.ws_row = kGraphicsRows;
        size.ws_col = kColumns;
        ioctl(master_, TIOCSWINSZ, &size);
        // The master side has to be drained while the front end writes; once the pseudo-terminal's
        // buffer were full, its writes would block.
        reader_ = std::thread([this] {
            char buffer[4096];
            std::string tail;
            for (;;) {
                const ssize_t count = read(master_, buffer, sizeof buffer);
                if (count <= 0) return;
                bytes_ += static_cast<std::size_t>(count);
                tail.append(buffer, static_cast<std::size_t>(count));
                if (tail.ends_with(kEndMark)) {
                    bytes_ -= kEndMark.size();
                    return;
                }
                // Keeps just enough to recognise an end mark split between reads: if 5 of its 13
                // bytes end one read, the other 8 complete it in the next.
                if (tail.size() > kEndMark.size()) tail.erase(0, tail.size() - kEndMark.size());
            }
        });
    }
    // finish() must have joined the reader by now, since destroying a thread that is still
    // joinable terminates the program.
    ~CountingTerminal() {
        close(terminal_);
        close(master_);
    }
    int fd() const { return terminal_; }
    // Call this once, after the last output to be counted: the reader stops at the mark and takes
    // the mark's own bytes off the count. The join makes the total final before it is read.
    std::size_t finish() {
        if (write(terminal_, kEndMark.data(), kEndMark.size()) < 0) std::abort();
        reader_.join();
        return bytes_;
    }

  private:
    // An application program command no front end sends.
    static constexpr std::string_view kEndMark = "\x1b_bench-end\x1b\\";
    int master_ = -1;
    int terminal_ = -1;
    std::atomic<std::size_t> bytes_{0};
    std::thread reader_;
};

void BM_WorkedSessionBytes(benchmark::State& state) {
    setenv("LC_CTYPE", "C.UTF-8", 1);
    const auto screens = workedSessionScreens();
    MinimalRendering minimal;
    std::size_t minimalBytes = 0;
    for (const auto& screen : screens) minimalBytes += minimal.bytesFor(*screen);

    std::size_t written = 0;
    for (auto _ : state) {
        CountingTerminal terminal;
        {
            // The inner scope destroys the front end before finish() writes the end mark, so
            // whatever it writes on closing is counted and nothing of its output follows the mark.
            std::atomic<bool> breakFlag{false};
            TerminalFrontend frontend(breakFlag, terminal.fd(), terminal.fd(), kTerminalType);
            for (const auto& screen : screens) frontend.present(*screen);
        }
        // Assigned, not added up, so the ratio compares one run with one minimal rendering.
        written = terminal.finish();
    }
    const double ratio = static_cast<double>(written) / static_cast<double>(minimalBytes);
    state.counters["screens"] = static_cast<double>(screens.size());
    state.counters["written"] = static_cast<double>(written);
    state.counters["minimal"] = static_cast<double>(minimalBytes);
    state.counters["ratio"] = ratio;
    // With 10,000 minimal bytes, 12,000 written give 1.2 and pass, while 14,000 give 1.4 and are
    // reported as an error.
    if (ratio > 1.3) state.SkipWithError("more than 1.3 times the bytes of the changed cells");
}
BENCHMARK(BM_WorkedSessionBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace trafo
