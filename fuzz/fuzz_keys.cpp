// Conversion between fuzz input bytes and keys.
#include "fuzz_keys.h"

namespace trafo {

// Each byte gives one key, in order, so the result has size entries and an empty input gives an
// empty vector.
std::vector<ScriptKey> keysFromBytes(const std::uint8_t* data, std::size_t size) {
    std::vector<ScriptKey> keys;
    keys.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b == kLeftArrowByte) {
            keys.push_back(ScriptKey{Key{Key::Kind::LeftArrow, 0}, false, "<Left>"});
        } else if (b == kNoCharacterByte) {
            keys.push_back(ScriptKey{Key{Key::Kind::NoCharacter, 0}, false, "<F1>"});
        } else if (b == kBreakByte) {
            keys.push_back(ScriptKey{Key{}, true, "<Break>"});
        } else {
            // Codes 10 and 13 both give character 13; a line feed is the only byte changed on this
            // path.
            keys.push_back(ScriptKey{Key::of(b == '\n' ? 13 : b), false, {}});
        }
    }
    return keys;
}

// Tests isBreak first because a break from keysFromBytes carries a default Key, whose kind says
// nothing of the break.
std::string bytesFromKeys(const std::vector<ScriptKey>& keys) {
    std::string bytes;
    for (const ScriptKey& key : keys) {
        if (key.isBreak) {
            bytes.push_back(static_cast<char>(kBreakByte));
        } else if (key.key.kind == Key::Kind::LeftArrow) {
            bytes.push_back(static_cast<char>(kLeftArrowByte));
        } else if (key.key.kind == Key::Kind::Character) {
            bytes.push_back(static_cast<char>(key.key.character));
        } else {
            // The remaining kinds share this one byte, so which key it was is lost and
            // keysFromBytes gives it back as "<F1>".
            bytes.push_back(static_cast<char>(kNoCharacterByte));
        }
    }
    return bytes;
}

}  // namespace trafo
