// Key decoding for the terminal front end.
#include "frontends/terminal/key_decoder.h"

namespace trafo {

namespace {

constexpr unsigned char kEscape = 27;
constexpr unsigned char kBreak = 3;  // Ctrl+C

bool isFinalByte(unsigned char c) {
    return c >= 0x40 && c <= 0x7E;
}

Key noCharacter() {
    return Key{Key::Kind::NoCharacter, 0};
}

DecodedKey keyOfByte(unsigned char c) {
    switch (c) {
        case kBreak:
            return DecodedKey{Key{}, true};
        case '\r':
        case '\n':
            return {Key::of(13)};
        case 8:
        case 127:
            return {Key::of(8)};
        default:
            return {c < 0x80 ? Key::of(c) : noCharacter()};
    }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    pending_.append(bytes);
    decode(false);
}

void KeyDecoder::timeOut() {
    decode(true);
}

std::optional<DecodedKey> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    const DecodedKey key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::clear() {
    pending_.clear();
    keys_.clear();
}

void KeyDecoder::decode(bool final) {
    while (!pending_.empty()) {
        const auto first = static_cast<unsigned char>(pending_[0]);
        std::size_t length = 1;
        DecodedKey key = keyOfByte(first);
        if (first == kEscape) {
            length = escapeLength(final);
            if (length == 0) return;
            if (length == 1) {
                key = {Key::of(kEscape)};
            } else {
                const auto last = static_cast<unsigned char>(pending_[length - 1]);
                const bool sequence = pending_[1] == '[' || pending_[1] == 'O';
                key = {sequence && last == 'D' ? Key{Key::Kind::LeftArrow, 0} : noCharacter()};
            }
        } else if (utf8_ && first >= 0xC0) {
            length = utf8Length(final);
            if (length == 0) return;
        }
        pending_.erase(0, length);
        keys_.push_back(key);
    }
}

std::size_t KeyDecoder::escapeLength(bool final) const {
    // Escape is a key of its own unless the bytes after it form a sequence a terminal sends:
    // typed fast or pasted, Escape and the keys after it all count.
    if (pending_.size() == 1) return final ? 1 : 0;
    const auto second = static_cast<unsigned char>(pending_[1]);
    if (second == 'O') {  // SS3: one byte names the key
        if (pending_.size() >= 3)
            return isFinalByte(static_cast<unsigned char>(pending_[2])) ? 3 : 1;
        return final ? 2 : 0;
    }
    if (second != '[') return 1;
    // CSI: parameters up to a final byte; the Linux console's function keys add "[" and a letter.
    if (pending_.size() >= 3 && pending_[2] == '[') {
        if (pending_.size() >= 4) return pending_[3] >= 'A' && pending_[3] <= 'E' ? 4 : 1;
        return final ? pending_.size() : 0;
    }
    for (std::size_t i = 2; i < pending_.size(); ++i) {
        const auto c = static_cast<unsigned char>(pending_[i]);
        if (isFinalByte(c)) return i + 1;
        if (c < 0x20 || c > 0x3F) return 1;  // neither parameter nor intermediate byte
    }
    return final ? pending_.size() : 0;
}

std::size_t KeyDecoder::utf8Length(bool final) const {
    const auto first = static_cast<unsigned char>(pending_[0]);
    const std::size_t expected = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    std::size_t length = 1;
    while (length < expected && length < pending_.size() &&
           (static_cast<unsigned char>(pending_[length]) & 0xC0) == 0x80) {
        ++length;
    }
    if (length == expected || length < pending_.size()) return length;
    return final ? length : 0;
}

}  // namespace trafo
