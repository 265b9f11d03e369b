// The screen's change as one message: runs of changed cells, or changed pixel rows as runs.
#include "frontends/web/frame_encoder.h"

#include <algorithm>
#include <cstring>

namespace trafo {

namespace {

// Turns the difference between the last encoded screen and the current one into bytes, and reads
// such bytes back into a screen. The encoder first settles whether it has a usable previous state,
// returns nothing if picture and cursor are unchanged, and otherwise writes four header bytes
// before the text or graphics part. Both parts append to the same buffer and fill in their counts
// once the runs are known. Since each message builds on the one before, messages have to be
// applied in the order they were encoded, with none left out. Decoding walks the same layout and
// gathers short reads in one flag.
constexpr int kTextCells = kColumns * kTextRows;
// A graphics run shares its 16 bits with the colour and has the low 12 for its length, so 4095
// pixels is the longest run.
constexpr int kMaxRunLength = 0x0FFF;

void putU16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

bool sameCell(const TextCell& a, const TextCell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

using TextCells = std::array<TextCell, kTextCells>;

// With a null `last` no cell counts as unchanged, which gives a single run from cell 0 over the
// whole screen.
void encodeText(const TextCells& screen, const TextCells* last, std::vector<std::uint8_t>& out) {
    const std::size_t countAt = out.size();
    // Holds the place of the run count. It is remembered as an index because the vector may move
    // its storage as it grows.
    putU16(out, 0);
    int runs = 0;
    int cell = 0;
    while (cell < kTextCells) {
        if (last && sameCell(screen[cell], (*last)[cell])) {
            ++cell;
            continue;
        }
        int end = cell + 1;
        // Two unchanged cells cost less inside a run than a new run's four bytes.
        while (end < kTextCells) {
            if (!last || !sameCell(screen[end], (*last)[end])) {
                ++end;
            } else if (end + 1 < kTextCells && !sameCell(screen[end + 1], (*last)[end + 1])) {
                // A lone unchanged cell between changed ones is carried along, two bytes against
                // four for a new run's header. With cells 5, 6 and 8 changed, one run of 4 cells
                // from 5 takes 12 bytes where two runs would take 14. Two unchanged cells in a row
                // end the run.
                end += 2;
            } else {
                break;
            }
        }
        putU16(out, cell);
        putU16(out, end - cell);
        for (int i = cell; i < end; ++i) {
            out.push_back(screen[i].character);
            out.push_back(screen[i].attribute);
        }
        ++runs;
        cell = end;
    }
    out[countAt] = static_cast<std::uint8_t>(runs & 0xFF);
    out[countAt + 1] = static_cast<std::uint8_t>(runs >> 8);
}

void encodeGraphics(const std::uint8_t* pixels, const std::uint8_t* last,
                    std::vector<std::uint8_t>& out) {
    const std::size_t countAt = out.size();
    putU16(out, 0);
    int rows = 0;
    for (int y = 0; y < kPageHeight; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * kPageWidth;
        if (last &&
            std::memcmp(row, last + static_cast<std::size_t>(y) * kPageWidth, kPageWidth) == 0) {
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
            // The colour goes into the top four bits: five pixels of colour 3 make 0x3005, sent as
            // the bytes 05 30.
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

constexpr std::size_t kPagePixels = static_cast<std::size_t>(kPageWidth) * kPageHeight;

}  // namespace

FrameEncoder::FrameEncoder(const GlyphTable* glyphs) : glyphs_(glyphs) {}

std::vector<std::uint8_t> FrameEncoder::encode(const Screen& screen) {
    const bool text = screen.mode == ScreenMode::TextScreen;
    // The graphics page as it shows: the text layer's glyphs under the drawn pixels.
    const std::uint8_t* pixels = screen.pixels.data();
    if (!text && glyphs_) {
        shownPixels_.resize(kPagePixels);
        std::uint8_t* shown = shownPixels_.data();
        for (int y = 0; y < kPageHeight; ++y) {
            for (int x = 0; x < kPageWidth; ++x) *shown++ = shownPixel(screen, *glyphs_, x, y);
        }
        pixels = shownPixels_.data();
    }
    // A change of mode starts afresh, because the other mode's stored state does not describe this
    // screen. When `whole` is false on a graphics page, lastPixels_ therefore holds a full page,
    // which the memcmp below relies on.
    const bool whole = !hasLast_ || lastMode_ != screen.mode;
    // A moved cursor is enough for a message: with the picture unchanged it is the four header
    // bytes and a count of zero.
    if (!whole && lastCursorRow_ == screen.cursorRow && lastCursorColumn_ == screen.cursorColumn &&
        lastCursorVisible_ == screen.cursorVisible &&
        (text ? std::equal(screen.text.begin(), screen.text.end(), lastText_.begin(), sameCell)
              : std::memcmp(pixels, lastPixels_.data(), kPagePixels) == 0)) {
        shownPixels_ = {};
        return {};
    }
    std::vector<std::uint8_t> out;
    out.push_back(text ? kFrameText : kFrameGraphics);
    out.push_back(static_cast<std::uint8_t>((whole ? kFrameWhole : 0) |
                                            (screen.cursorVisible ? kFrameCursorVisible : 0)));
    out.push_back(static_cast<std::uint8_t>(screen.cursorRow & 0xFF));
    out.push_back(static_cast<std::uint8_t>(screen.cursorColumn & 0xFF));
    if (text) {
        encodeText(screen.text, whole ? nullptr : &lastText_, out);
        lastText_ = screen.text;
        // The emptied pixels are not read again: the next graphics page finds another lastMode_
        // and is sent whole.
        lastPixels_ = {};
    } else {
        encodeGraphics(pixels, whole ? nullptr : lastPixels_.data(), out);
        // The composed page belongs to the encoder and can be swapped in without a copy; the
        // screen's own pixels belong to the caller and have to be copied.
        if (pixels == shownPixels_.data()) {
            lastPixels_.swap(shownPixels_);
        } else {
            lastPixels_.assign(pixels, pixels + kPagePixels);
        }
    }
    // Not kept between frames: a page that stays still holds one copy of its pixels.
    shownPixels_ = {};
    lastMode_ = screen.mode;
    lastCursorRow_ = screen.cursorRow;
    lastCursorColumn_ = screen.cursorColumn;
    lastCursorVisible_ = screen.cursorVisible;
    hasLast_ = true;
    return out;
}

namespace {

// A read past the end gives 0 and clears `ok` for good, so a caller can read several fields and
// test once afterwards.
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
        // The low byte is read in its own statement because C++ does not fix the order in which
        // the two operands of | are evaluated.
        const int low = u8();
        return low | (u8() << 8);
    }
};

}  // namespace

// The header is checked before the screen is touched. After that the screen is written while the
// message is read, so a false result can leave part of the message applied.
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
            // Checked before the first write, so the loop stays inside the text array even when
            // the message ends early and the reads give zeros.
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
    // Bytes left over after the last run also make the message malformed.
    return in.ok && in.at == frame.size();
}

}  // namespace trafo
