// The console operations on the screen model.
#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/number_format.h"
#include "console/translation.h"
#include "console/typed_number.h"

namespace trafo {

namespace {

constexpr int kBadArgument = 5;
constexpr int kOverflow = 6;
constexpr int kMaxTypedCharacters = 255;

// 1193182 Hz timer clock divided by 1492, for 144 ticks of 1193182 / 2048 Hz.
constexpr double kBeepHertz = 1193182.0 / 1492.0;
constexpr double kBeepSeconds = 144.0 / (1193182.0 / 2048.0);
// 8 ticks of the 18.2 Hz clock, the first of them partial: on average half a tick.
constexpr double kBeepPauseSeconds = 7.5 / 18.2;

std::uint8_t attributeOf(int foreground, int background, bool blink) {
    return static_cast<std::uint8_t>((blink ? 0x80 : 0) | (background << 4) | foreground);
}

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

}  // namespace

Console::Console(Frontend& frontend, std::atomic<bool>& breakFlag)
    : frontend_(frontend), breakPending_(breakFlag) {}

void Console::setTextScreen() {
    if (screen_.mode != ScreenMode::TextScreen) resetMode(ScreenMode::TextScreen);
}

void Console::setGraphicsPage(Where where) {
    if (screen_.mode == ScreenMode::GraphicsPage) return;
    if (!frontend_.hasGraphics()) throw RuntimeError{kBadArgument, locationNumber(where)};
    resetMode(ScreenMode::GraphicsPage);
}

void Console::resetMode(ScreenMode mode) {
    screen_.mode = mode;
    foreground_ = mode == ScreenMode::TextScreen ? 7 : 15;
    background_ = 0;
    blink_ = false;
    if (mode == ScreenMode::TextScreen) {
        screen_.text.fill(TextCell{' ', attributeOf(7, 0, false)});
    } else {
        screen_.pixels.fill(0);
        screen_.graphicsText.fill(GraphicsCell{});
    }
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
    wrapPending_ = false;
}

void Console::clearScreen() {
    if (screen_.mode == ScreenMode::TextScreen) {
        screen_.text.fill(TextCell{' ', attributeOf(foreground_, background_, blink_)});
    } else {
        screen_.pixels.fill(0);
        screen_.graphicsText.fill(GraphicsCell{});
    }
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
    wrapPending_ = false;
}

void Console::setColour(int foreground, Where where) {
    if (foreground < 0 || foreground > 31) throw RuntimeError{kBadArgument, locationNumber(where)};
    foreground_ = foreground % 16;
    blink_ = screen_.mode == ScreenMode::TextScreen && foreground >= 16;
}

void Console::setColour(int foreground, int background, Where where) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        throw RuntimeError{kBadArgument, locationNumber(where)};
    }
    setColour(foreground, where);
    if (screen_.mode == ScreenMode::TextScreen) background_ = background % 8;
}

void Console::moveCursor(int row, int column, Where where) {
    if (row < 1 || row > rows() || column < 1 || column > kColumns) {
        throw RuntimeError{kBadArgument, locationNumber(where)};
    }
    screen_.cursorRow = row;
    screen_.cursorColumn = column;
    wrapPending_ = false;
}

void Console::printText(std::string_view text) {
    actOnBreak();
    const int length = static_cast<int>(text.size());
    if (length <= kColumns && !wrapPending_ && screen_.cursorColumn + length - 1 > kColumns) {
        endLine();
    }
    for (int i = 0; i < length; ++i) {
        putCharacter(static_cast<std::uint8_t>(text[i]), i + 1 < length);
    }
}

void Console::printNumber(double value, Where where) {
    printText(formatPlain(value, where));
}

void Console::printNumber(Extended value, Where where) {
    printText(formatPlain(value, where));
}

void Console::moveToColumn(int column) {
    const int target = (column >= 1 && column <= 256) ? ((column - 1) % kColumns) + 1 : 1;
    if (wrapPending_) doPendingWrap();
    if (target < screen_.cursorColumn) endLine();
    while (screen_.cursorColumn < target) {
        writeCell(' ');
        ++screen_.cursorColumn;
    }
}

void Console::printBlanks(int count) {
    const int blanks = (((count % 256) + 256) % 256) % kColumns;
    for (int i = 0; i < blanks; ++i) putCharacter(' ', i + 1 < blanks);
}

void Console::endLine() {
    if (wrapPending_) doPendingWrap();
    if (screen_.cursorRow >= scrollBottom()) {
        scrollUp();
        screen_.cursorRow = scrollBottom();
    } else {
        ++screen_.cursorRow;
    }
    screen_.cursorColumn = 1;
}

void Console::doPendingWrap() {
    scrollUp();
    screen_.cursorRow = scrollBottom();
    screen_.cursorColumn = 1;
    wrapPending_ = false;
}

void Console::putCharacter(std::uint8_t c, bool moreFollow) {
    if (wrapPending_) doPendingWrap();
    switch (c) {
        case 7:
            frontend_.tone(kBeepHertz, kBeepSeconds);
            return;
        case 9: {
            const int blanks = 8 - (screen_.cursorColumn - 1) % 8;
            for (int i = 0; i < blanks; ++i) {
                if (wrapPending_) doPendingWrap();
                writeCell(' ');
                advanceCursor(moreFollow || i + 1 < blanks);
            }
            return;
        }
        case 10:
        case 13:
            endLine();
            return;
        case 11:
            screen_.cursorRow = 1;
            screen_.cursorColumn = 1;
            return;
        case 12:
            clearScreen();
            return;
        case 28:
            if (screen_.cursorColumn < kColumns) {
                ++screen_.cursorColumn;
            } else if (screen_.cursorRow < scrollBottom()) {
                screen_.cursorColumn = 1;
                ++screen_.cursorRow;
            }
            return;
        case 29:
            if (screen_.cursorColumn > 1) {
                --screen_.cursorColumn;
            } else if (screen_.cursorRow > 1) {
                screen_.cursorColumn = kColumns;
                --screen_.cursorRow;
            }
            return;
        case 30:
            if (screen_.cursorRow > 1) --screen_.cursorRow;
            return;
        case 31:
            if (screen_.cursorRow < scrollBottom()) ++screen_.cursorRow;
            return;
        default:
            writeCell(c);
            advanceCursor(moreFollow);
    }
}

void Console::writeCell(std::uint8_t c) {
    const int row = screen_.cursorRow;
    const int column = screen_.cursorColumn;
    if (screen_.mode == ScreenMode::TextScreen) {
        screen_.textAt(row, column) = TextCell{c, attributeOf(foreground_, background_, blink_)};
        return;
    }
    screen_.graphicsAt(row, column) = GraphicsCell{c, static_cast<std::uint8_t>(foreground_), true};
    const int x0 = (column - 1) * kCellWidth;
    const int y0 = (row - 1) * kCellHeight;
    for (int dy = 0; dy < kCellHeight; ++dy) {
        const std::uint8_t bits = glyphs_ ? (*glyphs_)[c][dy] : 0;
        for (int dx = 0; dx < kCellWidth; ++dx) {
            const bool lit = (bits & (0x80 >> dx)) != 0;
            screen_.pixel(x0 + dx, y0 + dy) = lit ? static_cast<std::uint8_t>(foreground_) : 0;
        }
    }
}

void Console::advanceCursor(bool moreFollow) {
    if (++screen_.cursorColumn <= kColumns) return;
    screen_.cursorColumn = 1;
    if (screen_.cursorRow + 1 <= scrollBottom()) {
        ++screen_.cursorRow;
        return;
    }
    screen_.cursorRow = scrollBottom();
    if (moreFollow) {
        scrollUp();
    } else {
        wrapPending_ = true;
    }
}

void Console::scrollUp() {
    const int bottom = scrollBottom();
    if (screen_.mode == ScreenMode::TextScreen) {
        auto first = screen_.text.begin();
        std::copy(first + kColumns, first + bottom * kColumns, first);
        blankRow(bottom);
        return;
    }
    auto cells = screen_.graphicsText.begin();
    std::copy(cells + kColumns, cells + bottom * kColumns, cells);
    auto pixels = screen_.pixels.begin();
    const int rowPixels = kPageWidth * kCellHeight;
    std::copy(pixels + rowPixels, pixels + bottom * rowPixels, pixels);
    blankRow(bottom);
}

void Console::blankRow(int row) {
    if (screen_.mode == ScreenMode::TextScreen) {
        const TextCell blank{' ', attributeOf(foreground_, background_, blink_)};
        std::fill_n(screen_.text.begin() + (row - 1) * kColumns, kColumns, blank);
        return;
    }
    std::fill_n(screen_.graphicsText.begin() + (row - 1) * kColumns, kColumns, GraphicsCell{});
    const int rowPixels = kPageWidth * kCellHeight;
    std::fill_n(screen_.pixels.begin() + (row - 1) * rowPixels, rowPixels, std::uint8_t{0});
}

void Console::actOnBreak() {
    if (!breakPending_.load()) return;
    frontend_.discardTypedAhead();
    endProgram(EndReason::Break);
}

Key Console::nextKey() {
    for (;;) {
        actOnBreak();
        present();
        const Key key = frontend_.waitKey();
        if (key.kind != Key::Kind::Interrupted) return key;
    }
}

std::string Console::readKey() {
    actOnBreak();
    const Key key = nextKey();
    const char c = key.kind == Key::Kind::Character ? static_cast<char>(key.character) : '\0';
    return std::string(1, c);
}

double Console::readNumber(bool staying, Where where) {
    return readNumber({}, staying, where);
}

double Console::readNumber(std::string_view prompt, bool staying, Where where) {
    actOnBreak();
    for (const char c : prompt) putCharacter(static_cast<std::uint8_t>(c), true);
    putCharacter('?', true);
    putCharacter(' ', false);

    std::string typed;
    screen_.cursorVisible = true;
    for (;;) {
        const Key key = nextKey();
        if (key.kind == Key::Kind::Character && key.character == 13) break;
        const bool erase = key.kind == Key::Kind::LeftArrow ||
                           (key.kind == Key::Kind::Character && key.character == 8);
        if (erase) {
            if (!typed.empty()) {
                typed.pop_back();
                eraseBack();
            }
            continue;
        }
        if (key.kind == Key::Kind::Character && key.character == 27) {
            while (!typed.empty()) {
                typed.pop_back();
                eraseBack();
            }
            continue;
        }
        if (static_cast<int>(typed.size()) >= kMaxTypedCharacters) continue;
        const std::uint8_t c = key.kind == Key::Kind::Character ? key.character : 0;
        typed.push_back(static_cast<char>(c));
        putCharacter(c, false);
    }
    screen_.cursorVisible = false;
    if (!staying) endLine();

    const TypedNumber number = convertTypedNumber(typed);
    if (number.overflow) throw RuntimeError{kOverflow, locationNumber(where)};
    return number.value;
}

void Console::eraseBack() {
    if (wrapPending_) {
        // The last character filled the bottom row's last column; the scroll has not happened.
        wrapPending_ = false;
        screen_.cursorColumn = kColumns;
    } else if (screen_.cursorColumn > 1) {
        --screen_.cursorColumn;
    } else if (screen_.cursorRow > 1) {
        screen_.cursorColumn = kColumns;
        --screen_.cursorRow;
    }
    writeCell(' ');
}

void Console::beep() {
    frontend_.tone(kBeepHertz, kBeepSeconds);
    present();
    frontend_.pause(kBeepPauseSeconds);
}

std::string Console::dateText() {
    const LocalTime t = now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return text;
}

std::string Console::timeText() {
    const LocalTime t = frontend_.now();
    int seconds = t.hour * 3600 + t.minute * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
    seconds %= 24 * 3600;
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
           twoDigits(seconds % 60);
}

void Console::plotClipped(long x, long y, int colour) {
    if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return;
    screen_.pixel(static_cast<int>(x), static_cast<int>(y)) = static_cast<std::uint8_t>(colour);
}

void Console::drawLine(int x1, int y1, int x2, int y2, int colour, Where where) {
    if (screen_.mode != ScreenMode::GraphicsPage || colour < 0 || colour > 15) {
        throw RuntimeError{kBadArgument, locationNumber(where)};
    }
    // Bresenham along the major axis: the minor coordinate steps once the error passes a half.
    const long dx = std::labs(static_cast<long>(x2) - x1);
    const long dy = std::labs(static_cast<long>(y2) - y1);
    const int stepX = x1 <= x2 ? 1 : -1;
    const int stepY = y1 <= y2 ? 1 : -1;
    long x = x1;
    long y = y1;
    if (dx >= dy) {
        long decision = 2 * dy - dx;
        for (long i = 0; i <= dx; ++i, x += stepX) {
            plotClipped(x, y, colour);
            if (decision > 0) {
                y += stepY;
                decision -= 2 * dx;
            }
            decision += 2 * dy;
        }
    } else {
        long decision = 2 * dx - dy;
        for (long i = 0; i <= dy; ++i, y += stepY) {
            plotClipped(x, y, colour);
            if (decision > 0) {
                x += stepX;
                decision -= 2 * dy;
            }
            decision += 2 * dx;
        }
    }
}

void Console::drawBox(int x1, int y1, int x2, int y2, int colour, Where where) {
    drawLine(x1, y1, x2, y1, colour, where);
    drawLine(x2, y1, x2, y2, colour, where);
    drawLine(x2, y2, x1, y2, colour, where);
    drawLine(x1, y2, x1, y1, colour, where);
}

void Console::endProgram(EndReason reason) {
    endWith(ProgramEnded{reason});
}

void Console::endWith(ProgramEnded end) {
    if (!ending_) {
        ending_ = true;
        frontend_.finishTone();
        if (endHook_) endHook_();
        if (screen_.mode != startMode_) resetMode(startMode_);
        screen_.cursorVisible = false;
        present();
    }
    throw end;
}

void Console::reportRuntimeError(int number, int location) {
    if (screen_.mode == ScreenMode::TextScreen) {
        foreground_ = 7;
        background_ = 0;
    } else {
        foreground_ = 15;
    }
    blink_ = false;
    endLine();
    const std::string line =
        tr("Error ") + std::to_string(number) + tr(" at pgm-ctr: ") + std::to_string(location);
    for (std::size_t i = 0; i < line.size(); ++i) {
        putCharacter(static_cast<std::uint8_t>(line[i]), i + 1 < line.size());
    }
    endWith(ProgramEnded{EndReason::Error, number, location});
}

}  // namespace trafo
