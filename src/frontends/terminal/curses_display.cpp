// Drawing the terminal cells with ncursesw.
#define NCURSES_NOMACROS
#include "frontends/terminal/curses_display.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

#include "console/translation.h"
#include "frontends/terminal/box_drawing.h"
#include "frontends/terminal/terminal_colours.h"

#undef lines
#undef columns

namespace trafo {

namespace {

// A character no cell holds, so that every cell counts as changed after a full clear.
constexpr char32_t kUnknown = 0xFFFFFFFF;

// tigetstr answers null for a capability the terminal lacks and (char*)-1 for a name that is no
// string capability. Both become an empty string, so callers can test or join the results freely.
// It reads the current terminal, so newterm must have succeeded first.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

}  // namespace

// Both sizes are given as width by height, so the arguments go columns first although the
// parameters come rows first; a translation has to keep that order of the four numbers.
std::string enlargeNotice(int neededRows, int lines, int columns) {
    char text[96];
    // xgettext:c-format
    std::snprintf(text, sizeof text, tr("Zvetsete terminal alespon na %dx%d znaku (nyni %dx%d)"),
                  kColumns, neededRows, columns, lines);
    return text;
}

// `wanted` is what the last show() asked for, `shown` what was last put into the curses window;
// draw() writes the difference and then makes them equal.
struct CursesDisplay::State {
    FILE* output = nullptr;
    FILE* input = nullptr;
    SCREEN* screen = nullptr;
    bool utf8 = false;
    ColourSupport colours = ColourSupport::None;
    // Curses pair number by foreground * 256 + background, filled by pairFor(). Numbers start at 1
    // because pair 0 stands for the terminal's own colours.
    std::map<int, short> pairs;
    short nextPair = 1;

    TerminalCells wanted{};
    int rows = 0;  // 0 until something was shown
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;

    TerminalCells shown{};
    bool fullRedraw = true;
    bool noticeShown = false;
    // The last value given to curs_set, or -1 when unknown, which makes the next draw() set it
    // again.
    int cursorState = -1;
};

CursesDisplay::CursesDisplay(int inputFd, int outputFd, const std::string& terminalType)
    : state_(std::make_unique<State>()) {
    // The locale must be set before nl_langinfo is asked and before newterm starts the library,
    // which takes its character encoding from it.
    std::setlocale(LC_CTYPE, "");
    state_->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // The streams own duplicates, so closing them leaves the caller's descriptors open.
    state_->output = fdopen(dup(outputFd), "w");
    state_->input = fdopen(dup(inputFd), "r");
    if (state_->output == nullptr || state_->input == nullptr) {
        throw std::runtime_error("cannot open the terminal");
    }
    state_->screen = newterm(terminalType.empty() ? nullptr : terminalType.c_str(), state_->output,
                             state_->input);
    constexpr const char* kUnknownTerminal =
        "unknown terminal type; set TERM to the terminal in use";
    if (state_->screen == nullptr) {
        // The destructor does not run when the constructor throws, so the streams are closed here.
        std::fclose(state_->output);
        std::fclose(state_->input);
        throw std::runtime_error(kUnknownTerminal);
    }
    set_term(state_->screen);
    // A terminal that cannot place the cursor (TERM=dumb) cannot show a screen.
    if (capability("cup").empty()) {
        endwin();
        delscreen(state_->screen);
        std::fclose(state_->output);
        std::fclose(state_->input);
        throw std::runtime_error(kUnknownTerminal);
    }
    noecho();
    nonl();
    cbreak();
    typeahead(-1);  // keys are read by the front end, never by ncurses
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    if (has_colors()) {
        start_color();
        use_default_colors();  // colour pair 0 stays the terminal's own, for the cells around
        state_->colours = colourSupport(COLORS, can_change_color());
        if (state_->colours == ColourSupport::Redefinable) {
            for (int colour = 0; colour < 16; ++colour) {
                const ColourDefinition rgb = pcPalette(colour);
                init_color(static_cast<short>(kRedefinedBase + colour), rgb.red, rgb.green,
                           rgb.blue);
            }
        }
    }
    curs_set(0);
    state_->cursorState = 0;
}

CursesDisplay::~CursesDisplay() {
    // Curses calls act on the current screen, so this one is selected first. The streams close
    // last because endwin still writes through the output.
    set_term(state_->screen);
    curs_set(1);
    endwin();
    delscreen(state_->screen);
    std::fclose(state_->output);
    std::fclose(state_->input);
}

bool CursesDisplay::utf8() const {
    return state_->utf8;
}

std::string CursesDisplay::resetSequence() const {
    std::string reset = capability("sgr0") + capability("op");
    if (state_->colours == ColourSupport::Redefinable) reset += capability("oc");
    return reset + capability("cnorm") + capability("rmcup");
}

void CursesDisplay::show(const TerminalCells& cells, int rows, int cursorRow, int cursorColumn,
                         bool cursorVisible) {
    state_->wanted = cells;
    state_->rows = rows;
    state_->cursorRow = cursorRow;
    state_->cursorColumn = cursorColumn;
    state_->cursorVisible = cursorVisible;
    draw();
}

// Clearing noticeShown lets the notice appear again with the new measurements if the terminal is
// still too small.
void CursesDisplay::resize(int lines, int columns) {
    resize_term(lines, columns);
    state_->fullRedraw = true;
    state_->noticeShown = false;
    if (state_->rows > 0) {
        draw();
    } else {
        wclear(stdscr);
        wrefresh(stdscr);
    }
}

void CursesDisplay::resume() {
    // The terminal was reset behind the library's back: leave its screen mode properly, so
    // that the next refresh enters it again and draws everything.
    endwin();
    state_->fullRedraw = true;
    state_->noticeShown = false;
    state_->cursorState = -1;
    if (state_->rows > 0) {
        draw();
    } else {
        wrefresh(stdscr);
    }
}

void CursesDisplay::ringBell() {
    beep();
}

void CursesDisplay::draw() {
    State& s = *state_;
    const int lines = getmaxy(stdscr);
    const int columns = getmaxx(stdscr);
    if (lines < s.rows || columns < kColumns) {
        drawNotice(lines, columns);
        return;
    }
    if (s.fullRedraw) {
        wclear(stdscr);
        for (TerminalCell& cell : s.shown) cell.character = kUnknown;
        s.fullRedraw = false;
        s.noticeShown = false;
    }
    for (const CellSpan& span : changedSpans(s.shown, s.wanted)) {
        // The cell array can hold more rows than the window. Skipped rows still count as shown
        // below, which holds because a resize forces a full redraw.
        if (span.row >= lines) continue;
        for (int column = span.column; column < span.column + span.length; ++column) {
            putCell(span.row, column, s.wanted[span.row * kColumns + column]);
        }
    }
    s.shown = s.wanted;
    const int cursor = s.cursorVisible ? 1 : 0;
    if (cursor != s.cursorState) {
        curs_set(cursor);
        s.cursorState = cursor;
    }
    // Writing cells moves the curses cursor, so it is placed last; positions count from 1 here and
    // from 0 in curses.
    wmove(stdscr, s.cursorRow - 1, s.cursorColumn - 1);
    wrefresh(stdscr);
}

// Written once until a resize or resume clears noticeShown. It overwrites the window, so
// fullRedraw is set to bring back every cell once there is room.
void CursesDisplay::drawNotice(int lines, int columns) {
    State& s = *state_;
    if (s.noticeShown) return;
    wattrset(stdscr, A_NORMAL);
    wclear(stdscr);
    mvwaddnstr(stdscr, 0, 0, enlargeNotice(s.rows, lines, columns).c_str(), columns);
    if (s.cursorState != 0) {
        curs_set(0);
        s.cursorState = 0;
    }
    wrefresh(stdscr);
    s.noticeShown = true;
    s.fullRedraw = true;
}

void CursesDisplay::putCell(int row, int column, const TerminalCell& cell) {
    const State& s = *state_;
    attr_t attributes = cell.blink ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (cell.foreground != kTerminalDefault) {
        const TerminalColour foreground = foregroundColour(cell.foreground, s.colours);
        if (foreground.bold) attributes |= A_BOLD;
        // Without colours, any background other than 0 shows as reverse video.
        if (s.colours == ColourSupport::None) {
            if (cell.background != 0) attributes |= A_REVERSE;
        } else {
            pair = pairFor(foreground.index, backgroundColour(cell.background, s.colours));
        }
    }
    wchar_t text[2] = {static_cast<wchar_t>(cell.character), 0};
    // Outside UTF-8 only ASCII goes out as it is. A double corner 0x2554, for example, maps to the
    // letter 'l' and appears as the terminal's single-line corner; a character without such a
    // letter becomes a question mark.
    if (!s.utf8 && cell.character >= 0x80) {
        if (const auto letter = alternateCharacterFor(cell.character)) {
            mvwaddch(stdscr, row, column,
                     NCURSES_ACS(*letter) | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
            return;
        }
        text[0] = L'?';
    }
    cchar_t shown;
    setcchar(&shown, text, attributes, pair, nullptr);
    mvwadd_wch(stdscr, row, column, &shown);
}

// Allocates pairs on first use and keeps them for the life of the display. Foreground 7 on
// background 1 has key 7 * 256 + 1 = 1793; keys stay distinct while backgrounds lie in 0..255.
short CursesDisplay::pairFor(int foreground, int background) {
    State& s = *state_;
    const int key = foreground * 256 + background;
    if (const auto found = s.pairs.find(key); found != s.pairs.end()) return found->second;
    // With COLOR_PAIRS at 64, pairs 1 to 63 can be handed out; further combinations fall back to
    // pair 0, the terminal's own colours.
    if (s.nextPair >= COLOR_PAIRS) return 0;
    const short pair = s.nextPair++;
    init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
    s.pairs.emplace(key, pair);
    return pair;
}

}  // namespace trafo
