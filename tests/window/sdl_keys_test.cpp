// SDL key and text events as console keys, and the break key combinations.
#include "frontends/window/sdl_keys.h"

#include <gtest/gtest.h>

namespace trafo {
namespace {

// Feeds hand-built SDL key symbols and UTF-8 text to keyFromKeyDown and keysFromText and checks
// the console keys that come back. A key-down event may give a key, a break, or neither. Printable
// characters come from the text events, so their key-down events must give nothing, or each would
// be typed twice.
SDL_Keysym keysym(SDL_Keycode sym, std::uint16_t mod = KMOD_NONE,
                  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Keysym k{};
    k.sym = sym;
    k.mod = mod;
    k.scancode = scancode;
    return k;
}

// The character counts only for keys of kind Character; for the other kinds it is ignored.
bool sameKey(const Key& a, const Key& b) {
    return a.kind == b.kind && (a.kind != Key::Kind::Character || a.character == b.character);
}

TEST(SdlKeys, KeyDownEvents) {
    // A NoCharacter key is still a key press, unlike an empty optional, which means that the event
    // gave no key.
    const Key none{Key::Kind::NoCharacter};
    const struct {
        SDL_Keycode sym;
        std::uint16_t mod;
        Key expected;
    } cases[] = {
        {SDLK_RETURN, KMOD_NONE, Key::of(13)},
        {SDLK_KP_ENTER, KMOD_NONE, Key::of(13)},
        {SDLK_ESCAPE, KMOD_NONE, Key::of(27)},
        {SDLK_BACKSPACE, KMOD_NONE, Key::of(8)},
        {SDLK_RETURN, KMOD_LSHIFT, Key::of(13)},
        {SDLK_LEFT, KMOD_NONE, Key{Key::Kind::LeftArrow}},
        {SDLK_RIGHT, KMOD_NONE, none},
        {SDLK_UP, KMOD_NONE, none},
        {SDLK_DOWN, KMOD_NONE, none},
        {SDLK_F1, KMOD_NONE, none},
        {SDLK_F12, KMOD_NONE, none},
        {SDLK_DELETE, KMOD_NONE, none},
        {SDLK_HOME, KMOD_NONE, none},
    };
    for (const auto& c : cases) {
        const KeyDown down = keyFromKeyDown(keysym(c.sym, c.mod));
        // Has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(down.key.has_value()) << SDL_GetKeyName(c.sym);
        EXPECT_TRUE(sameKey(*down.key, c.expected)) << SDL_GetKeyName(c.sym);
        EXPECT_FALSE(down.isBreak) << SDL_GetKeyName(c.sym);
    }
}

TEST(SdlKeys, PrintableKeysAndModifiersAloneComeAsNoKeyDown) {
    for (const SDL_Keycode sym : {SDLK_a, SDLK_5, SDLK_PERIOD, SDLK_SPACE, SDLK_LSHIFT, SDLK_LCTRL,
                                  SDLK_RALT, SDLK_CAPSLOCK}) {
        const KeyDown down = keyFromKeyDown(keysym(sym));
        EXPECT_FALSE(down.key.has_value()) << SDL_GetKeyName(sym);
        EXPECT_FALSE(down.isBreak) << SDL_GetKeyName(sym);
    }
}

TEST(SdlKeys, BreakKeyCombinations) {
    // A break is Ctrl with C or Pause. Num Lock makes no difference, but Shift or Alt held as well
    // cancels it. Pause also counts by its scancode when the key symbol is unknown.
    const struct {
        SDL_Keysym key;
        bool isBreak;
    } cases[] = {
        {keysym(SDLK_c, KMOD_LCTRL), true},
        {keysym(SDLK_c, KMOD_RCTRL | KMOD_NUM), true},
        {keysym(SDLK_PAUSE, KMOD_LCTRL), true},
        {keysym(SDLK_UNKNOWN, KMOD_LCTRL, SDL_SCANCODE_PAUSE), true},
        {keysym(SDLK_c), false},
        {keysym(SDLK_PAUSE), false},
        {keysym(SDLK_c, KMOD_LCTRL | KMOD_LSHIFT), false},
        {keysym(SDLK_PAUSE, KMOD_LCTRL | KMOD_LALT), false},
        {keysym(SDLK_d, KMOD_LCTRL), false},
    };
    for (const auto& c : cases) {
        const KeyDown down = keyFromKeyDown(c.key);
        EXPECT_EQ(down.isBreak, c.isBreak) << SDL_GetKeyName(c.key.sym) << " mod " << c.key.mod;
        // A break must not also come as a key. For the other cases only the flag is compared.
        if (c.isBreak) {
            EXPECT_FALSE(down.key.has_value());
        }
    }
}

TEST(SdlKeys, TextEvents) {
    const auto keys = keysFromText("a5.Z \xC3\xA9~");  // a 5 . Z blank e-acute ~
    // Eight bytes make seven keys, because the two bytes of the e-acute are one character.
    ASSERT_EQ(keys.size(), 7u);
    const char expected[] = {'a', '5', '.', 'Z', ' '};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameKey(keys[i], Key::of(expected[i]))) << i;
    // A character outside ASCII still gives one key, but one without a character.
    EXPECT_EQ(keys[5].kind, Key::Kind::NoCharacter);
    EXPECT_TRUE(sameKey(keys[6], Key::of('~')));
    EXPECT_EQ(keysFromText("\xE2\x82\xAC").size(), 1u);  // the euro sign: one key
    EXPECT_TRUE(keysFromText("").empty());
}

}  // namespace
}  // namespace trafo
