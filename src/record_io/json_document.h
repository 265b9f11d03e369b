// A JSON document read into a tree that keeps each number as its text, so that a reader turns
// it into a double itself: "-0" stays negative, and every number is rounded once, correctly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trafo {

struct JsonMember;

struct JsonValue {
    enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    int line = 0;      // the line of the document where the value starts, 1 the first
    std::string text;  // a number as written, or a string's characters (UTF-8)
    std::vector<JsonValue> elements;
    std::vector<JsonMember> members;  // in the document's order, names as they come
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Nesting deeper than this is refused rather than followed.
inline constexpr int kMaxJsonDepth = 64;

// The whole text as one JSON value (blanks around it allowed). Anything else throws
// RecordJsonError with an empty field and the line and column where the text stops being JSON.
JsonValue parseJsonDocument(std::string_view text);

// "a number", "an object", ... for messages.
const char* describeKind(JsonValue::Kind kind);

}  // namespace trafo
