// The keyboard inputs: single keys, the line editor of the number input, and the break.
#include "console/console.h"
#include "console/console_internal.h"
#include "console/typed_number.h"

namespace trafo {

using namespace console_detail;

namespace {
// Reads single keys and edits the typed number on the screen. Keys come through nextKey, which
// checks for the break and presents the screen before each wait, so earlier output is visible by
// the time input is expected. readNumber stores and echoes each accepted key, and an erasure drops
// the last stored character and blanks one cell. Enter ends the loop, and only then is the text
// converted.
constexpr int kMaxTypedCharacters = 255;
}  // namespace

void Console::actOnBreak() {
    if (!breakPending_.load()) return;
    frontend_.discardTypedAhead();
    endProgram(EndReason::Break);
}

Key Console::nextKey() {
    for (;;) {
        actOnBreak();
        present();
        // No key means that the wait was ended early, as by a break, so the loop goes round to
        // check the flag again.
        if (const std::optional<Key> key = frontend_.waitKey()) return *key;
    }
}

char Console::readKey() {
    actOnBreak();
    const Key key = nextKey();
    return key.kind == Key::Kind::Character ? static_cast<char>(key.character) : '\0';
}

double Console::readNumber(bool staying, Where where) {
    return readNumber({}, staying, where);
}

double Console::readNumber(std::string_view prompt, bool staying, Where where) {
    actOnBreak();
    for (const char c : prompt) putCharacter(static_cast<std::uint8_t>(c), true);
    putCharacter('?', true);
    // Nothing more follows for now, so if this blank fills the bottom row the scroll waits for the
    // first typed key.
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
        // At the limit further keys are ignored without an echo; Enter, erasing and Escape are
        // handled above and still work.
        if (static_cast<int>(typed.size()) >= kMaxTypedCharacters) continue;
        // A key without a character code is stored and echoed as code 0 and takes up a place like
        // any other.
        const std::uint8_t c = key.kind == Key::Kind::Character ? key.character : 0;
        typed.push_back(static_cast<char>(c));
        putCharacter(c, false);
    }
    screen_.cursorVisible = false;
    if (!staying) endLine();

    const TypedNumber number = convertTypedNumber(typed);
    // Thrown only after the cursor is hidden and the line ended, so the error leaves the screen in
    // the same state as a good input.
    if (number.overflow) throw RuntimeError{kOverflow, locationNumber(where)};
    return number.value;
}

void Console::eraseBack() {
    if (wrapPending_) {
        // The last character filled the bottom row's last column; the scroll has not happened.
        wrapPending_ = false;
        // advanceCursor had set the column to 1 but kept the row, so only the column has to go
        // back.
        screen_.cursorColumn = kColumns;
    } else if (screen_.cursorColumn > 1) {
        --screen_.cursorColumn;
    } else if (screen_.cursorRow > 1) {
        screen_.cursorColumn = kColumns;
        --screen_.cursorRow;
    }
    // writeCell leaves the cursor in place, so the next typed character lands in the blanked cell.
    writeCell(' ');
}

}  // namespace trafo
