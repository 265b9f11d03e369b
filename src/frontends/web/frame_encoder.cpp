// The screen's change as one message: runs of changed cells, or changed pixel rows as runs.
#include "frontends/web/frame_encoder.h"

#include <algorithm>
#include <cstring>

namespace trafo {

namespace {

constexpr int kTextCells = kColumns * kTextRows;
constexpr int kMaxRunLength = 0x0FFF;

void putU16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

bool sameCell(const TextCell& a, const TextCell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

void encodeText(const Screen& screen, const Screen* last, std::vector<std::uint8_t>& out) {
    const std::size_t countAt = out.size();
    putU16(out, 0);
    int runs = 0;
    int cell = 0;
    while (cell < kTextCells) {
        if (last && sameCell(screen.text[cell], last->text[cell])) {
            ++cell;
            continue;
        }
        int end = cell + 1;
        // Two unchanged cells cost less inside a run than a new run's four bytes.
        while (end < kTextCells) {
            if (!last || !sameCell(screen.text[end], last->text[end])) {
                ++end;
            } else if (end + 1 < kTextCells &&
                       !sameCell(screen.text[end + 1], last->text[end + 1])) {
                end += 2;
            } else {
                break;
            }
        }
        putU16(out, cell);
        putU16(out, end - cell);
        for (int i = cell; i < end; ++i) {
            out.push_back(screen.text[i].character);
            out.push_back(screen.text[i].attribute);
        }
        ++runs;
        cell = end;
    }
    out[countAt] = static_cast<std::uint8_t>(runs & 0xFF);
    out[countAt + 1] = static_cast<std::uint8_t>(runs >> 8);
}

void encodeGraphics(const Screen& screen, const Screen* last, std::vector<std::uint8_t>& out) {
    const std::size_t countAt = out.size();
    putU16(out, 0);
    int rows = 0;
    for (int y = 0; y < kPageHeight; ++y) {
        const std::uint8_t* row = &screen.pixels[static_cast<std::size_t>(y) * kPageWidth];
        if (last && std::memcmp(row, &last->pixels[static_cast<std::size_t>(y) * kPageWidth],
                                kPageWidth) == 0) {
            continue;
        }
        putU16(out, y);
        const std::size_t runsAt = out.size();
        putU16(out, 0);
        int runs = 0;
        for (int x = 0; x < kPageWidth;) {
            const std::uint8_t colour = row[x] & 0x0F;
            int length = 1;
            while (x + length < kPageWidth && (row[x + length] & 0x0F) == colour &&
                   length < kMaxRunLength) {
                ++length;
            }
            putU16(out, (colour << 12) | length);
            ++runs;
            x += length;
        }
        out[runsAt] = static_cast<std::uint8_t>(runs & 0xFF);
        out[runsAt + 1] = static_cast<std::uint8_t>(runs >> 8);
        ++rows;
    }
    out[countAt] = static_cast<std::uint8_t>(rows & 0xFF);
    out[countAt + 1] = static_cast<std::uint8_t>(rows >> 8);
}

}  // namespace

FrameEncoder::FrameEncoder(const GlyphTable* glyphs)
    : glyphs_(glyphs), last_(std::make_unique<Screen>()), shown_(std::make_unique<Screen>()) {}

std::vector<std::uint8_t> FrameEncoder::encode(const Screen& given) {
    // The graphics page as it shows: the text layer's glyphs under the drawn pixels.
    const Screen* page = &given;
    if (given.mode == ScreenMode::GraphicsPage && glyphs_) {
        shown_->mode = given.mode;
        shown_->cursorRow = given.cursorRow;
        shown_->cursorColumn = given.cursorColumn;
        shown_->cursorVisible = given.cursorVisible;
        for (int y = 0; y < kPageHeight; ++y) {
            for (int x = 0; x < kPageWidth; ++x)
                shown_->pixel(x, y) = shownPixel(given, *glyphs_, x, y);
        }
        page = shown_.get();
    }
    const Screen& screen = *page;
    const bool whole = !hasLast_ || last_->mode != screen.mode;
    if (!whole && last_->cursorRow == screen.cursorRow &&
        last_->cursorColumn == screen.cursorColumn &&
        last_->cursorVisible == screen.cursorVisible &&
        (screen.mode == ScreenMode::TextScreen
             ? std::equal(screen.text.begin(), screen.text.end(), last_->text.begin(), sameCell)
             : last_->pixels == screen.pixels)) {
        return {};
    }
    std::vector<std::uint8_t> out;
    const bool text = screen.mode == ScreenMode::TextScreen;
    out.push_back(text ? kFrameText : kFrameGraphics);
    out.push_back(static_cast<std::uint8_t>((whole ? kFrameWhole : 0) |
                                            (screen.cursorVisible ? kFrameCursorVisible : 0)));
    out.push_back(static_cast<std::uint8_t>(screen.cursorRow & 0xFF));
    out.push_back(static_cast<std::uint8_t>(screen.cursorColumn & 0xFF));
    const Screen* last = whole ? nullptr : last_.get();
    if (text) {
        encodeText(screen, last, out);
    } else {
        encodeGraphics(screen, last, out);
    }
    last_->mode = screen.mode;
    last_->cursorRow = screen.cursorRow;
    last_->cursorColumn = screen.cursorColumn;
    last_->cursorVisible = screen.cursorVisible;
    if (text) {
        last_->text = screen.text;
    } else {
        last_->pixels = screen.pixels;
    }
    hasLast_ = true;
    return out;
}

namespace {

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    bool ok = true;
    int u8() {
        if (at >= bytes.size()) {
            ok = false;
            return 0;
        }
        return bytes[at++];
    }
    int u16() {
        const int low = u8();
        return low | (u8() << 8);
    }
};

}  // namespace

bool applyFrame(const std::vector<std::uint8_t>& frame, Screen& screen) {
    Reader in{frame};
    const int kind = in.u8();
    const int flags = in.u8();
    const int cursorRow = in.u8();
    const int cursorColumn = in.u8();
    if (!in.ok || (kind != kFrameText && kind != kFrameGraphics)) return false;
    screen.mode = kind == kFrameText ? ScreenMode::TextScreen : ScreenMode::GraphicsPage;
    screen.cursorRow = cursorRow;
    screen.cursorColumn = cursorColumn;
    screen.cursorVisible = flags & kFrameCursorVisible;
    if (kind == kFrameText) {
        if (flags & kFrameWhole) screen.text.fill(TextCell{' ', 0});
        const int runs = in.u16();
        for (int r = 0; r < runs && in.ok; ++r) {
            const int first = in.u16();
            const int count = in.u16();
            if (first + count > kTextCells) return false;
            for (int i = first; i < first + count; ++i) {
                screen.text[i].character = static_cast<std::uint8_t>(in.u8());
                screen.text[i].attribute = static_cast<std::uint8_t>(in.u8());
            }
        }
    } else {
        if (flags & kFrameWhole) screen.pixels.fill(0);
        const int rows = in.u16();
        for (int r = 0; r < rows && in.ok; ++r) {
            const int y = in.u16();
            const int runs = in.u16();
            if (y >= kPageHeight) return false;
            int x = 0;
            for (int i = 0; i < runs && in.ok; ++i) {
                const int run = in.u16();
                const int length = run & kMaxRunLength;
                if (x + length > kPageWidth) return false;
                for (int k = 0; k < length; ++k)
                    screen.pixel(x + k, y) = static_cast<std::uint8_t>(run >> 12);
                x += length;
            }
        }
    }
    return in.ok && in.at == frame.size();
}

}  // namespace trafo
