// What a front end gives the console: a way to show the model, keys, sound, time.
#pragma once

#include <cstdint>
#include <optional>

#include "console/screen.h"

namespace trafo {

struct Key {
    enum class Kind {
        Character,    // `character` holds its code: Enter 13, Escape 27, Backspace 8, ...
        LeftArrow,    // no character, but edits the line input like Backspace
        NoCharacter,  // arrows, function keys and the like
    };
    Kind kind = Kind::NoCharacter;
    std::uint8_t character = 0;

    static Key of(std::uint8_t c) { return Key{Kind::Character, c}; }
};

struct LocalTime {
    int year = 1992;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

class Frontend {
  public:
    virtual ~Frontend() = default;
    virtual void present(const Screen& screen) = 0;  // make the model visible
    // Blocks for one key. The break travels only by the break flag the front end was given:
    // the front end sets it and ends the wait without a key; the console reads the flag.
    virtual std::optional<Key> waitKey() = 0;
    virtual void discardTypedAhead() {}                   // the break key drops keys typed ahead
    virtual void tone(double hertz, double seconds) = 0;  // starts a tone, returns at once
    virtual void finishTone() {}                          // waits until a sounding tone ended
    virtual void pause(double seconds) = 0;
    virtual LocalTime now() = 0;
};

}  // namespace trafo
