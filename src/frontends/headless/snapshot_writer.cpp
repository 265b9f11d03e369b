// Writing snapshots.
#include "frontends/headless/snapshot_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "console/cp437.h"
#include "console/free_text.h"
#include "glyphs/console_glyph_table.h"

namespace trafo {

namespace {

// Only what the current mode shows is compared, besides the cursor: the text cells on a text
// screen, the graphics text and pixels on a graphics page.
bool sameScreen(const Screen& a, const Screen& b) {
    if (a.mode != b.mode || a.cursorRow != b.cursorRow || a.cursorColumn != b.cursorColumn ||
        a.cursorVisible != b.cursorVisible) {
        return false;
    }
    if (a.mode == ScreenMode::TextScreen) {
        return std::memcmp(a.text.data(), b.text.data(), sizeof a.text) == 0;
    }
    for (std::size_t i = 0; i < a.graphicsText.size(); ++i) {
        const GraphicsCell& x = a.graphicsText[i];
        const GraphicsCell& y = b.graphicsText[i];
        if (x.character != y.character || x.foreground != y.foreground || x.hasText != y.hasText) {
            return false;
        }
    }
    return a.pixels == b.pixels;
}

// Removing the old entry and then demanding a new one with O_EXCL means an existing file or link
// is replaced, not written through. A missing file is no error. On -1 errno holds the reason for
// cannotWrite.
int openNewFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

[[noreturn]] void cannotWrite(const std::string& path) {
    // Taken before anything else can change errno; callers must reach this with errno still set by
    // the failure.
    const std::string reason = std::strerror(errno);
    throw std::runtime_error(filledIn(cliText("nelze zapsat %s: %s"), {path, reason}));
}

}  // namespace

void writeNewFile(const std::string& path, const std::string& content) {
    const int fd = openNewFile(path);
    if (fd < 0) cannotWrite(path);
    std::size_t done = 0;
    // write may take only a part of the data, so the loop goes on from done until all of it is
    // written.
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so EIO is reported for it. The value is kept
            // across close and put back for cannotWrite.
            const int error = written < 0 ? errno : EIO;
            ::close(fd);
            errno = error;
            cannotWrite(path);
        }
        done += static_cast<std::size_t>(written);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) cannotWrite(path);
}

// Rows and columns count from 1. A graphics cell without text becomes a space, so each line has
// kColumns characters, trailing spaces included.
std::string screenRowsText(const Screen& screen) {
    std::string out;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            std::uint8_t c = ' ';
            if (screen.mode == ScreenMode::TextScreen) {
                c = screen.textAt(row, column).character;
            } else if (screen.graphicsAt(row, column).hasText) {
                c = screen.graphicsAt(row, column).character;
            }
            appendUtf8(out, cp437ToUnicode(c));
        }
        out.push_back('\n');
    }
    return out;
}

// Two hex digits a cell: 0x1F gives kHex[1] and kHex[15], "1F". On a graphics page the value is
// the foreground, or 00 where the cell has no text.
std::string screenAttributesText(const Screen& screen) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            std::uint8_t value = 0;
            if (screen.mode == ScreenMode::TextScreen) {
                value = screen.textAt(row, column).attribute;
            } else if (screen.graphicsAt(row, column).hasText) {
                value = screen.graphicsAt(row, column).foreground;
            }
            if (column > 1) out.push_back(' ');
            out.push_back(kHex[value >> 4]);
            out.push_back(kHex[value & 15]);
        }
        out.push_back('\n');
    }
    return out;
}

std::string pagePgm(const Screen& screen) {
    // Binary PGM: width, height and largest value, then one byte a pixel, row by row from the top.
    // The size is written out here, so it must agree with kPageWidth and kPageHeight.
    std::string out = "P5\n640 480\n15\n";
    const GlyphTable& glyphs = consoleGlyphTable();
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
            out += static_cast<char>(shownPixel(screen, glyphs, x, y));
        }
    }
    return out;
}

SnapshotWriter::SnapshotWriter(const std::string& folder) : folder_(folder) {
    // An existing folder is used as it is; missing parent folders are not made.
    if (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) {
        const std::string reason = std::strerror(errno);
        throw std::runtime_error(
            filledIn(cliText("nelze vytvorit slozku %s: %s"), {folder_, reason}));
    }
    const std::string path = folder_ + "/session.log";
    const int fd = openNewFile(path);
    // After fdopen succeeds the descriptor belongs to log_, and the destructor's fclose closes
    // both.
    log_ = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (!log_) {
        if (fd >= 0) ::close(fd);
        const std::string reason = std::strerror(errno);
        throw std::runtime_error(
            filledIn(cliText("nelze zapisovat snimky do %s: %s"), {folder_, reason}));
    }
}

SnapshotWriter::~SnapshotWriter() {
    if (log_) std::fclose(log_);
}

void SnapshotWriter::log(const std::string& line) {
    std::fputs(line.c_str(), log_);
    std::fputc('\n', log_);
    // Flushed after each line, so the log keeps its last lines if the program ends abruptly.
    std::fflush(log_);
}

void SnapshotWriter::setLargestNumber(std::size_t largest) {
    // Equal widths make the file names sort in order, so this has to come before the first
    // snapshot. A largest number of 12002 gives 5 digits; anything up to 9999 gives 4.
    digits_ = std::max(4, static_cast<int>(std::to_string(largest).size()));
}

void SnapshotWriter::snapshot(const Screen& screen, bool force) {
    // An unchanged screen writes nothing and uses up no number, unless forced. The comparison
    // needs a copy of its own, since the caller's screen may change between calls.
    if (!force && last_ && sameScreen(*last_, screen)) return;
    if (!last_) last_ = std::make_unique<Screen>();
    *last_ = screen;
    ++count_;
    char number[32];
    // With digits_ 4 and count_ 7 the number is 0007.
    std::snprintf(number, sizeof number, "%0*d", digits_, count_);
    const std::string stem = folder_ + "/" + number;
    writeNewFile(stem + ".txt", screenRowsText(screen));
    writeNewFile(stem + ".attr", screenAttributesText(screen));
    const bool graphics = screen.mode == ScreenMode::GraphicsPage;
    if (graphics) writeNewFile(stem + ".pgm", pagePgm(screen));
    if (extra_) writeNewFile(stem + extraExtension_, extra_(screen));
    // Logged last, so a snapshot line appears only after all its files were written; a failed
    // write throws before it.
    log("snapshot " + std::string(number) + (graphics ? " graphics " : " text ") +
        std::to_string(screen.cursorRow) + " " + std::to_string(screen.cursorColumn) +
        (screen.cursorVisible ? " shown" : " hidden"));
}

}  // namespace trafo
