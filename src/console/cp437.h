// Code page 437 glyphs as Unicode, for front ends and snapshots.
#pragma once

#include <cstdint>
#include <string>

namespace trafo {

// The Unicode code point shown for a code page 437 code; code 0 shows as a blank.
char32_t cp437ToUnicode(std::uint8_t code);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace trafo
