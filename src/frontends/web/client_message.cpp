// Parsing of the page's messages.
#include "frontends/web/client_message.h"

namespace trafo {

// Accepts the page's few exact message forms and gives nullopt for everything else, the empty text
// included.
std::optional<ClientMessage> parseClientMessage(std::string_view text) {
    if (text == "b") return ClientMessage{ClientMessage::Kind::Break, Key{}};
    if (text == "l") return ClientMessage{ClientMessage::Kind::Key, Key{Key::Kind::LeftArrow, 0}};
    if (text == "o") return ClientMessage{ClientMessage::Kind::Key, Key{Key::Kind::NoCharacter, 0}};
    if (text.size() < 2 || text.size() > 4 || text[0] != 'k') return std::nullopt;
    const std::string_view digits = text.substr(1);
    // "k0" is code 0, but "k00" and "k05" are refused, so each code has one spelling.
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    int code = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        code = code * 10 + (c - '0');
    }
    // Three digits give at most 999, so the sum cannot overflow; "k256" ends here.
    if (code > 255) return std::nullopt;
    return ClientMessage{ClientMessage::Kind::Key, Key::of(static_cast<std::uint8_t>(code))};
}

}  // namespace trafo
