// A strict JSON parser (RFC 8259): no comments, no trailing commas, UTF-8 checked.
#include "record_io/json_document.h"

#include <cstddef>

#include "record_io/record_json_error.h"

namespace trafo {

namespace {

// Turns JSON text into a tree of JsonValue by recursive descent, in one pass from left to right.
// The parser looks at the byte at its position, picks the method for that kind of value, and
// objects and arrays call back into the same choice for what they contain. All methods share that
// position: each starts at its first byte and leaves it just past its last. The first error throws
// RecordJsonError, so no partial tree is returned.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for anything that is not a hexadecimal digit, which hexQuad turns into an error.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a code of at most 0x10FFFF that is no surrogate, as escape ensures. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonValue document() {
        skipBlanks();
        JsonValue value = this->value(0);
        skipBlanks();
        // Without this check a valid value followed by more text, such as "1 2", would be
        // accepted.
        if (pos_ != text_.size()) fail("text after the document's value");
        return value;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        throw RecordJsonError({}, "not JSON at line " + std::to_string(line) + ", column " +
                                      std::to_string(pos_ - lineStart + 1) + ": " + what);
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no character the grammar looks for, so callers may peek without
    // testing for the end. A zero byte in the text looks the same; where that matters, atEnd
    // decides.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            // Counting here is enough: a raw newline is accepted only between tokens, as string()
            // refuses control characters.
            if (peek() == '\n') ++line_;
            ++pos_;
        }
    }

    void expect(char c, const char* what) {
        if (peek() != c) fail(what);
        ++pos_;
    }

    // substr stops at the end of the text, so a cut-off "tru" compares unequal. In "truex" the
    // word matches and the caller fails on the "x".
    void literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) fail("unknown word");
        pos_ += word.size();
    }

    JsonValue value(int depth) {
        if (atEnd()) fail("the document ends where a value should be");
        JsonValue value;
        // Taken before the contents are parsed, so an object or array carries the line of its
        // opening bracket.
        value.line = line_;
        switch (peek()) {
            case '{':
                value.kind = JsonValue::Kind::Object;
                object(value, depth + 1);
                break;
            case '[':
                value.kind = JsonValue::Kind::Array;
                array(value, depth + 1);
                break;
            case '"':
                value.kind = JsonValue::Kind::String;
                value.text = string();
                break;
            case 't':
                literal("true");
                value.kind = JsonValue::Kind::Boolean;
                value.boolean = true;
                break;
            case 'f':
                literal("false");
                value.kind = JsonValue::Kind::Boolean;
                break;
            // Kind is left as a new JsonValue has it, so the default there must stay Null.
            case 'n':
                literal("null");
                break;
            // Every other character lands here, and number() reports "expected a value" if it
            // cannot begin one.
            default:
                value.kind = JsonValue::Kind::Number;
                value.text = number();
        }
        return value;
    }

    // Bounds the recursion and so the stack used. The outermost object or array is at depth 1, so
    // exactly kMaxJsonDepth levels pass; plain values add none.
    void enter(int depth) {
        if (depth > kMaxJsonDepth) {
            fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        ++pos_;
        skipBlanks();
    }

    void object(JsonValue& value, int depth) {
        enter(depth);
        if (peek() == '}') {
            ++pos_;
            return;
        }
        while (true) {
            if (peek() != '"') fail("expected a member name in quotes");
            JsonMember member;
            member.name = string();
            skipBlanks();
            expect(':', "expected ':' after a member name");
            skipBlanks();
            member.value = this->value(depth);
            // Members keep their order in the text, and a repeated name is stored again, not
            // refused or merged.
            value.members.push_back(std::move(member));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                skipBlanks();
                // Goes back to demanding a quote, so the closing brace in {"a":1,} is an error.
                continue;
            }
            expect('}', "expected ',' or '}' after a member");
            return;
        }
    }

    void array(JsonValue& value, int depth) {
        enter(depth);
        if (peek() == ']') {
            ++pos_;
            return;
        }
        while (true) {
            // After a comma a value is required; a ']' there reaches number() and fails, which
            // rules out a trailing comma.
            value.elements.push_back(this->value(depth));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                skipBlanks();
                continue;
            }
            expect(']', "expected ',' or ']' after an element");
            return;
        }
    }

    // Checks the form only and returns the number as spelled, so nothing is rounded or out of
    // range here.
    std::string number() {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        // A leading zero stands alone: "01" gives "0", and the caller then fails on the "1".
        if (peek() == '0') {
            ++pos_;
        } else if (isDigit(peek())) {
            while (isDigit(peek())) ++pos_;
        } else {
            fail(pos_ == start ? "expected a value" : "expected a digit");
        }
        if (peek() == '.') {
            ++pos_;
            if (!isDigit(peek())) fail("expected a digit after the decimal point");
            while (isDigit(peek())) ++pos_;
        }
        if ((peek() == 'e' || peek() == 'E')) {
            ++pos_;
            if ((peek() == '+' || peek() == '-')) ++pos_;
            if (!isDigit(peek())) fail("expected a digit in the exponent");
            while (isDigit(peek())) ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::uint32_t hexQuad() {
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = atEnd() ? -1 : hexValue(peek());
            if (digit < 0) fail("expected four hexadecimal digits after \\u");
            code = code * 16 + static_cast<std::uint32_t>(digit);
            ++pos_;
        }
        return code;
    }

    // Entered with the position just past the backslash.
    void escape(std::string& out) {
        if (atEnd()) fail("the document ends inside a string");
        const char c = text_[pos_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'u':
                break;
            default:
                // Steps back so that the error points at the unknown character, not past it.
                --pos_;
                fail("unknown escape in a string");
        }
        std::uint32_t code = hexQuad();
        if (code >= 0xDC00 && code <= 0xDFFF) fail("a low surrogate without a high one");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") fail("a high surrogate without a low one");
            pos_ += 2;
            const std::uint32_t low = hexQuad();
            if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate without a low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
    }

    // One UTF-8 sequence of a character from U+0080 on, checked: no overlong forms, no
    // surrogates, nothing past U+10FFFF.
    void utf8Sequence(std::string& out) {
        const auto lead = static_cast<unsigned char>(text_[pos_]);
        int length = 0;
        std::uint32_t code = 0;
        // C0 and C1 could only begin overlong forms, 80 to BF only continue a sequence, and F5 on
        // would pass U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            fail("not UTF-8");
        }
        for (int i = 1; i < length; ++i) {
            const std::size_t at = pos_ + static_cast<std::size_t>(i);
            if (at >= text_.size()) fail("not UTF-8");
            const auto next = static_cast<unsigned char>(text_[at]);
            if ((next & 0xC0u) != 0x80u) fail("not UTF-8");
            code = (code << 6) | (next & 0x3Fu);
        }
        // Catches what the lead byte lets through: E0 80 80 decodes to 0, below 0x800; ED A0 80 is
        // the surrogate 0xD800; F4 90 80 80 is 0x110000.
        const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            fail("not UTF-8");
        }
        // The position has stayed on the lead byte until now, so errors point there; the checked
        // bytes are copied unchanged.
        out.append(text_.substr(pos_, static_cast<std::size_t>(length)));
        pos_ += static_cast<std::size_t>(length);
    }

    // The caller must have seen the opening quote, which is skipped unchecked.
    std::string string() {
        ++pos_;  // the opening quote
        std::string out;
        while (true) {
            if (atEnd()) fail("the document ends inside a string");
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c == '\\') {
                ++pos_;
                escape(out);
            } else if (static_cast<unsigned char>(c) < 0x20) {
                fail("a control character inside a string");
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                utf8Sequence(out);
            } else {
                out += c;
                ++pos_;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

// Each call has its own Parser, so no position carries over. Empty or blank text throws, as a
// value is required.
JsonValue parseJsonDocument(std::string_view text) {
    return Parser(text).document();
}

const char* describeKind(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Null:
            return "null";
        case JsonValue::Kind::Boolean:
            return "a boolean";
        case JsonValue::Kind::Number:
            return "a number";
        case JsonValue::Kind::String:
            return "a string";
        case JsonValue::Kind::Array:
            return "an array";
        case JsonValue::Kind::Object:
            return "an object";
    }
    // Reached only by a kind outside the cases above.
    return "a value";
}

}  // namespace trafo
