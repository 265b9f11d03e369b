// Writing snapshots.
#include "frontends/headless/snapshot_writer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "console/cp437.h"

namespace trafo {

namespace {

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

void writeFile(const std::string& path, const std::string& content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    const bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    if (std::fclose(file) != 0 || !ok) {
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }
}

}  // namespace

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
    std::string out = "P5\n640 480\n15\n";
    out.append(reinterpret_cast<const char*>(screen.pixels.data()), screen.pixels.size());
    return out;
}

SnapshotWriter::SnapshotWriter(const std::string& folder) : folder_(folder) {
    const std::string path = folder_ + "/session.log";
    log_ = std::fopen(path.c_str(), "w");
    if (!log_) {
        throw std::runtime_error("cannot write snapshots to " + folder_ + ": " +
                                 std::strerror(errno));
    }
}

SnapshotWriter::~SnapshotWriter() {
    if (log_) std::fclose(log_);
}

void SnapshotWriter::log(const std::string& line) {
    std::fputs(line.c_str(), log_);
    std::fputc('\n', log_);
    std::fflush(log_);
}

void SnapshotWriter::snapshot(const Screen& screen, bool force) {
    if (!force && last_ && sameScreen(*last_, screen)) return;
    if (!last_) last_ = std::make_unique<Screen>();
    *last_ = screen;
    ++count_;
    char number[16];
    std::snprintf(number, sizeof number, "%04d", count_);
    const std::string stem = folder_ + "/" + number;
    writeFile(stem + ".txt", screenRowsText(screen));
    writeFile(stem + ".attr", screenAttributesText(screen));
    const bool graphics = screen.mode == ScreenMode::GraphicsPage;
    if (graphics) writeFile(stem + ".pgm", pagePgm(screen));
    if (extra_) extra_(screen, stem);
    log("snapshot " + std::string(number) + (graphics ? " graphics " : " text ") +
        std::to_string(screen.cursorRow) + " " + std::to_string(screen.cursorColumn) +
        (screen.cursorVisible ? " shown" : " hidden"));
}

}  // namespace trafo
