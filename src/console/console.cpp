// The console's state: screen modes, colours, the cursor, the beep and the clock.
#include "console/console.h"

#include <cstdio>

#include "console/console_internal.h"

namespace trafo {

using namespace console_detail;

namespace {

// Keeps the screen model's mode, colours and cursor in step and turns the front end's clock into
// text. Changes go into the Screen model and the colour fields; apart from beep, nothing here
// presents them, so they show at the next present(). Setting the cursor outright, by mode reset,
// clearing or moveCursor, also drops the pending wrap, which belonged to the old position.
// Arguments are checked before anything changes, so a refused call leaves the state as it was.
std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

}  // namespace

Console::Console(Frontend& frontend, const std::atomic<bool>& breakFlag)
    : frontend_(frontend), breakPending_(breakFlag) {}

void Console::setTextScreen() {
    if (screen_.mode != ScreenMode::TextScreen) resetMode(ScreenMode::TextScreen);
}

void Console::setGraphicsPage() {
    if (screen_.mode == ScreenMode::GraphicsPage) return;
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
    // 16 to 31 are the blinking forms of 0 to 15: 20 gives colour 4 with blink on the text screen,
    // but plain colour 4 on the graphics page.
    foreground_ = foreground % 16;
    blink_ = screen_.mode == ScreenMode::TextScreen && foreground >= 16;
}

void Console::setColour(int foreground, int background, Where where) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        throw RuntimeError{kBadArgument, locationNumber(where)};
    }
    setColour(foreground, where);
    // The attribute byte has three bits for the background below the blink bit, so 8 to 15 fold
    // onto 0 to 7: 12 gives 4. The graphics page leaves the background unchanged.
    if (screen_.mode == ScreenMode::TextScreen) background_ = background % 8;
}

void Console::moveCursor(int row, int column, Where where) {
    // The last row is allowed although scrolling ends one row above it; an endLine() from there
    // scrolls and brings the cursor back to scrollBottom().
    if (row < 1 || row > rows() || column < 1 || column > kColumns) {
        throw RuntimeError{kBadArgument, locationNumber(where)};
    }
    screen_.cursorRow = row;
    screen_.cursorColumn = column;
    wrapPending_ = false;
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
    // Rounding to the nearest second before splitting lets the carry run through minutes and
    // hours: 23:59:59.50 becomes 86400, which the remainder turns into 00:00:00.
    int seconds = t.hour * 3600 + t.minute * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
    seconds %= 24 * 3600;
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
           twoDigits(seconds % 60);
}

}  // namespace trafo
