// Turns the bytes a terminal sends into keys: characters, Enter, Escape, Backspace, arrows.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/frontend.h"

namespace trafo {

// A key, or the break key (Ctrl+C), which is no key: it sets the break flag.
struct DecodedKey {
    Key key;
    bool isBreak = false;
};

class KeyDecoder {
  public:
    explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

    // Bytes that arrived together; an escape sequence split over two calls still decodes.
    void feed(std::string_view bytes);
    // No more bytes came within the escape delay: a lone Escape is a key of its own.
    void timeOut();
    // Whether a sequence has begun that more bytes could still complete.
    bool incomplete() const { return !pending_.empty(); }
    std::optional<DecodedKey> next();
    void clear();

  private:
    void decode(bool final);
    // How many bytes of pending_ the key at its start takes; 0 when more bytes are needed.
    std::size_t escapeLength(bool final) const;
    std::size_t utf8Length(bool final) const;

    bool utf8_;
    std::string pending_;
    std::deque<DecodedKey> keys_;
};

}  // namespace trafo
