// Mapping of SDL key and text events to console keys.
#include "frontends/window/sdl_keys.h"

namespace trafo {

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;

// Ctrl held and no other shift key: the break key combinations need exactly that.
bool onlyCtrl(std::uint16_t mod) {
    return (mod & KMOD_CTRL) && !(mod & (KMOD_SHIFT | KMOD_ALT | KMOD_GUI));
}

bool isKeyWithoutCharacter(SDL_Keycode sym) {
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return true;
    switch (sym) {
        case SDLK_RIGHT:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_HOME:
        case SDLK_END:
        case SDLK_PAGEUP:
        case SDLK_PAGEDOWN:
        case SDLK_INSERT:
        case SDLK_DELETE:
            return true;
        default:
            return false;
    }
}

}  // namespace

KeyDown keyFromKeyDown(const SDL_Keysym& key) {
    const bool pause = key.sym == SDLK_PAUSE || key.scancode == SDL_SCANCODE_PAUSE;
    if (onlyCtrl(key.mod) && (key.sym == SDLK_c || pause)) return {std::nullopt, true};
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {Key::of(kEnter)};
        case SDLK_ESCAPE:
            return {Key::of(kEscape)};
        case SDLK_BACKSPACE:
            return {Key::of(kBackspace)};
        case SDLK_TAB:
            return {Key::of(kTab)};
        case SDLK_LEFT:
            return {Key{Key::Kind::LeftArrow}};
        default:
            break;
    }
    if (isKeyWithoutCharacter(key.sym)) return {Key{Key::Kind::NoCharacter}};
    return {};
}

std::vector<Key> keysFromText(std::string_view utf8) {
    std::vector<Key> keys;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            keys.push_back(Key::of(byte));
        } else if (byte >= 0xC0) {
            // The lead byte of a non-ASCII character; its continuation bytes are skipped.
            keys.push_back(Key{Key::Kind::NoCharacter});
        }
    }
    return keys;
}

}  // namespace trafo
