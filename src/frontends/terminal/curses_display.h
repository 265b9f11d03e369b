// The terminal's screen through ncursesw: writes the cells that changed, the cursor, the
// notice of a too small terminal, the bell.
#pragma once

#include <memory>
#include <string>

#include "frontends/terminal/terminal_cells.h"

namespace trafo {

class CursesDisplay {
  public:
    // Starts ncursesw on the terminal of the descriptors; an empty type takes $TERM.
    CursesDisplay(int inputFd, int outputFd, const std::string& terminalType);
    ~CursesDisplay();  // gives the screen back: attributes, colours, cursor, normal screen
    CursesDisplay(const CursesDisplay&) = delete;
    CursesDisplay& operator=(const CursesDisplay&) = delete;

    // Whether the terminal takes UTF-8, as its locale says.
    bool utf8() const;
    // The bytes that undo what the display set up, for a crash handler to write.
    std::string resetSequence() const;

    // Shows `rows` rows of the cells with the cursor at row and column (from 1) if visible.
    void show(const TerminalCells& cells, int rows, int cursorRow, int cursorColumn,
              bool cursorVisible);
    // The terminal changed its size: shows the last cells again in the new size.
    void resize(int lines, int columns);
    // The program continues after a stop that gave the terminal back: sets it up again and
    // shows the last cells.
    void resume();
    void ringBell();

  private:
    struct State;
    void draw();
    void drawNotice(int lines, int columns);
    void putCell(int row, int column, const TerminalCell& cell);
    short pairFor(int foreground, int background);

    std::unique_ptr<State> state_;
};

// The one line shown while the terminal is smaller than the screen.
std::string enlargeNotice(int neededRows, int lines, int columns);

}  // namespace trafo
