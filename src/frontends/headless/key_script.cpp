// Parsing of key scripts.
#include "frontends/headless/key_script.h"

#include <cstdio>

#include "console/free_text.h"

namespace trafo {

namespace {

// The name is what the session log prints, so a space, "<" and unprintable bytes get a bracketed
// form; a tab becomes <0x09>.
ScriptKey characterKey(std::uint8_t c) {
    std::string name;
    if (c == ' ') {
        name = "<Space>";
    } else if (c == '<') {
        name = "<lt>";
    } else if (c > 32 && c < 127) {
        name = std::string(1, static_cast<char>(c));
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "<0x%02X>", c);
        name = text;
    }
    return ScriptKey{Key::of(c), false, name};
}

// Names match exactly, case included. On false the key is left as it was, and parseKeyScript turns
// that into an error with the position.
bool namedKey(std::string_view name, ScriptKey& key) {
    const std::string tag = "<" + std::string(name) + ">";
    if (name == "Enter") {
        key = ScriptKey{Key::of(13), false, tag};
    } else if (name == "Esc") {
        key = ScriptKey{Key::of(27), false, tag};
    } else if (name == "Backspace") {
        key = ScriptKey{Key::of(8), false, tag};
    } else if (name == "lt") {
        key = characterKey('<');
    } else if (name == "Left") {
        key = ScriptKey{Key{Key::Kind::LeftArrow, 0}, false, tag};
    } else if (name == "Right" || name == "Up" || name == "Down") {
        // These keys, like the function keys below, all give NoCharacter; only the name in the log
        // tells them apart.
        key = ScriptKey{Key{Key::Kind::NoCharacter, 0}, false, tag};
    } else if (name == "Break") {
        // The Key stays at its default because HeadlessFrontend::waitKey does not return it: it
        // sets the break flag and returns no key.
        key = ScriptKey{Key{}, true, tag};
    } else if (name.size() >= 2 && name[0] == 'F') {
        const std::string_view number = name.substr(1);
        int value = 0;
        for (const char c : number) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        // Accepts F1 to F12. A leading zero is refused, so F05 is not a second spelling of F5.
        if (number.size() > 2 || value < 1 || value > 12 || number[0] == '0') return false;
        key = ScriptKey{Key{Key::Kind::NoCharacter, 0}, false, tag};
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string shownKeyName(std::string_view name) {
    constexpr std::size_t kMostShown = 40;
    std::string shown;
    for (std::size_t i = 0; i < name.size() && i < kMostShown; ++i) {
        // Unsigned, so that bytes from 0x80 up are not taken for control bytes.
        const auto c = static_cast<std::uint8_t>(name[i]);
        if (c < 32 || c == 127) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown.push_back(static_cast<char>(c));
        }
    }
    // The limit counts bytes of the name, not of the result: a control byte counts once but shows
    // as four characters.
    if (name.size() > kMostShown) shown += "...";
    return shown;
}

KeyScriptError::KeyScriptError(int line, int column, const std::string& message)
    : std::runtime_error(filledIn(cliText("radek %s, sloupec %s: %s"),
                                  {std::to_string(line), std::to_string(column), message})),
      line_(line),
      column_(column) {}

// One pass in which i is the next unread byte. Each turn of the loop adds one key and moves i past
// its text, or throws. Line and column count from 1 and serve only the error messages, so every
// branch has to keep them in step with i.
std::vector<ScriptKey> parseKeyScript(std::string_view script) {
    std::vector<ScriptKey> keys;
    int line = 1;
    int column = 1;
    std::size_t i = 0;
    while (i < script.size()) {
        const auto c = static_cast<std::uint8_t>(script[i]);
        if (c == '\r' || c == '\n') {
            keys.push_back(ScriptKey{Key::of(13), false, "<Enter>"});
            // CR LF is skipped as a pair, so it gives one Enter; a lone CR or LF gives one as
            // well.
            i += (c == '\r' && i + 1 < script.size() && script[i + 1] == '\n') ? 2 : 1;
            ++line;
            column = 1;
            continue;
        }
        if (c == '<') {
            // Only as far as the line's end: the search stays linear in the script's length.
            const std::size_t close = script.find_first_of(">\r\n", i + 1);
            // The search also stops at a line break, so a found position is not yet a ">". The
            // error points at the opening "<".
            if (close == std::string_view::npos || script[close] != '>') {
                throw KeyScriptError(line, column,
                                     cliText("\"<\" bez \">\" (klavesu \"<\" zapise <lt>)"));
            }
            const std::string_view name = script.substr(i + 1, close - i - 1);
            ScriptKey key;
            if (!namedKey(name, key)) {
                throw KeyScriptError(
                    line, column,
                    filledIn(cliText("neznamy nazev klavesy <%s>"), {shownKeyName(name)}));
            }
            keys.push_back(key);
            // For <Esc> at i = 0, close is 4: the column grows by 5 and i becomes 5.
            column += static_cast<int>(close - i + 1);
            i = close + 1;
            continue;
        }
        if (c >= 0x80) {
            // A character outside ASCII has no key of its own: one key without a character.
            std::size_t end = i + 1;
            // Takes the UTF-8 continuation bytes (binary 10xxxxxx) along with the first byte: the
            // two bytes C3 A9 make one key and one column.
            while (end < script.size() && (static_cast<std::uint8_t>(script[end]) & 0xC0) == 0x80) {
                ++end;
            }
            keys.push_back(ScriptKey{Key{Key::Kind::NoCharacter, 0}, false, "<NoCharacter>"});
            i = end;
            ++column;
            continue;
        }
        keys.push_back(characterKey(c));
        ++i;
        ++column;
    }
    return keys;
}

}  // namespace trafo
