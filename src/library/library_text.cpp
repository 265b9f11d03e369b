// UTF-8 check and terminal escaping.
#include "library/library_text.h"

#include <cstdint>
#include <cstdio>

namespace trafo {

// Checks UTF-8 by decoding each sequence to its code point, and rewrites text so that control
// characters cannot act on a terminal. The two functions are independent: escaping works byte by
// byte and also accepts text that is not valid UTF-8.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        int length = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
            point = c & 0x1fu;
        } else if (c >= 0xe0 && c <= 0xef) {
            // Example: 0xe2 0x82 0xac starts as 0x2, becomes 0x82 and then 0x20ac, six bits per
            // following byte.
            length = 3;
            point = c & 0x0fu;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            point = c & 0x07u;
        } else {
            // Stray continuation bytes, the always overlong leads 0xc0 and 0xc1, and leads above
            // 0xf4 end here.
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + static_cast<std::size_t>(length) > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0u) != 0x80u) return false;
            point = (point << 6) | (next & 0x3fu);
        }
        // Overlong forms, surrogates and points past U+10FFFF.
        if ((length == 3 && point < 0x800) || (length == 4 && point < 0x10000) ||
            (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::string escapedForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        // C1 controls are U+0080..U+009F, in UTF-8 0xC2 0x80..0x9F.
        const bool c1 = c == 0xc2 && i + 1 < text.size() &&
                        static_cast<std::uint8_t>(text[i + 1]) >= 0x80 &&
                        static_cast<std::uint8_t>(text[i + 1]) <= 0x9f;
        char hex[8];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else if (c1) {
            // For these characters the second byte equals the code point: 0xc2 0x85 is U+0085.
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<std::uint8_t>(text[i + 1]));
            out += hex;
            // The second byte is already written as part of the escape.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace trafo
