// What the console makes of SDL's keyboard events: keys with and without a character, and
// the break key.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "console/frontend.h"

namespace trafo {

struct KeyDown {
    std::optional<Key> key;  // none: the key comes as text or is no key of the console
    bool isBreak = false;    // Ctrl+C or Ctrl+Break
};

// Enter, Escape, Backspace and Tab give their characters, the left arrow LeftArrow, the other
// arrows, function and editing keys NoCharacter. Printable characters are left to the text
// events, so that the keyboard layout decides them.
KeyDown keyFromKeyDown(const SDL_Keysym& key);

// One key per character of an SDL text event: printable ASCII as its character, any other
// character as a key without one.
std::vector<Key> keysFromText(std::string_view utf8);

}  // namespace trafo
