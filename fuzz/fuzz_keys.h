// The byte form of a key sequence that the fuzz targets and their seeds share: one byte a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/headless/key_script.h"

namespace trafo {

// Bytes that stand for keys without a character of their own; every other byte is the
// character key of that code, and a line feed is Enter as in a key script.
inline constexpr std::uint8_t kLeftArrowByte = 0x80;
inline constexpr std::uint8_t kNoCharacterByte = 0x81;  // arrows, function keys and the like
inline constexpr std::uint8_t kBreakByte = 0x82;

std::vector<ScriptKey> keysFromBytes(const std::uint8_t* data, std::size_t size);

// The byte form of a key script's keys (the seeds are written from the dialogue cases).
std::string bytesFromKeys(const std::vector<ScriptKey>& keys);

}  // namespace trafo
