// What the page may send: one key, or the break key. Anything else is a fault of the peer.
#pragma once

#include <optional>
#include <string_view>

#include "console/frontend.h"

namespace trafo {

// Longest message a page sends ("k255"); a longer one closes the connection.
inline constexpr std::size_t kClientMessageMax = 8;

struct ClientMessage {
    enum class Kind { Key, Break };
    Kind kind = Kind::Key;
    Key key;  // none for the break key, which sets the break flag
};

// "k<code>" a key with its code page 437 character (0..255, decimal, no leading zeros),
// "l" the left arrow, "o" a key without a character, "b" the break key.
std::optional<ClientMessage> parseClientMessage(std::string_view text);

}  // namespace trafo
