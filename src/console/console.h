// The console services: screen modes, colours, cursor, text output with wrapping and
// scrolling, the keyboard inputs, the beep, date and time, drawing, break and errors.
// Every operation works on the Screen model; a Frontend makes it visible.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "console/calculation_step.h"
#include "console/frontend.h"
#include "console/program_end.h"
#include "console/screen.h"
#include "numeric/extended.h"

namespace trafo {

using Where = std::source_location;

class Console {
  public:
    // The front end sets the break flag when the break key is pressed; the console only reads it.
    Console(Frontend& frontend, const std::atomic<bool>& breakFlag);

    void setTextScreen();
    void setGraphicsPage();
    void clearScreen();
    void setColour(int foreground, Where where = Where::current());
    void setColour(int foreground, int background, Where where = Where::current());
    void moveCursor(int row, int column, Where where = Where::current());
    void printText(std::string_view text);
    void printNumber(double value, Where where = Where::current());
    void printNumber(Extended value, Where where = Where::current());
    void moveToColumn(int column);
    void printBlanks(int count);
    void endLine();
    double readNumber(bool staying = false, Where where = Where::current());
    double readNumber(std::string_view prompt, bool staying, Where where = Where::current());
    // The key's character code; 0 for a key without one (arrows, function keys).
    char readKey();
    void beep();
    // The clock's date and time as a value; dateText and timeText are its texts.
    LocalTime now() { return frontend_.now(); }
    std::string dateText();
    std::string timeText();
    void drawLine(int x1, int y1, int x2, int y2, int colour, Where where = Where::current());
    void drawBox(int x1, int y1, int x2, int y2, int colour, Where where = Where::current());
    [[noreturn]] void endProgram(EndReason reason = EndReason::Normal);
    [[noreturn]] void reportRuntimeError(int number, int location);

    // One calculation step; a floating-point fault in it becomes its run-time error.
    template <typename Step>
    decltype(auto) calculate(Step&& step, Where where = Where::current()) {
        return calculationStep(std::forward<Step>(step), where);
    }

    bool breakPending() const { return breakPending_.load(); }

    // Run at the end of the program, before the start mode is restored (closes the printer).
    void setEndHook(std::function<void()> hook) { endHook_ = std::move(hook); }

    const Screen& screen() const { return screen_; }
    ScreenMode mode() const { return screen_.mode; }
    int cursorRow() const { return screen_.cursorRow; }
    int cursorColumn() const { return screen_.cursorColumn; }
    bool wrapPending() const { return wrapPending_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }

    void present() { frontend_.present(screen_); }

  private:
    int rows() const { return screen_.rows(); }
    int scrollBottom() const { return rows() - 1; }
    void actOnBreak();
    Key nextKey();
    void putCharacter(std::uint8_t c, bool moreFollow);
    void writeCell(std::uint8_t c);
    void advanceCursor(bool moreFollow);
    void doPendingWrap();
    void scrollUp();
    void blankRow(int row);
    void controlCharacter(std::uint8_t c);
    void plotClipped(long x, long y, int colour);
    void eraseBack();
    [[noreturn]] void endWith(ProgramEnded end);
    void resetMode(ScreenMode mode);

    Frontend& frontend_;
    Screen screen_;
    bool wrapPending_ = false;
    int foreground_ = 7;
    bool blink_ = false;
    int background_ = 0;
    ScreenMode startMode_ = ScreenMode::TextScreen;
    const std::atomic<bool>& breakPending_;
    std::function<void()> endHook_;
    bool ending_ = false;
};

}  // namespace trafo
