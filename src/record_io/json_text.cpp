// JSON text with shortest round-trip numbers (std::to_chars), indented.
#include "record_io/json_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace trafo {

namespace {

// JSON has no NaN or infinity, so both become null, which numberAt reads back as NaN; an infinity
// therefore does not survive the round trip.
void writeNumber(std::ostream& out, double number) {
    if (!std::isfinite(number)) {
        out << "null";
        return;
    }
    // The shortest text of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so 32 suffice and the error code can go unread.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, number);
    // to_chars adds no terminating zero, so the length comes from the end pointer.
    out.write(text, result.ptr - text);
}

void writeIndent(std::ostream& out, int depth) {
    out << std::string(2 * depth, ' ');
}

// `depth` is the level of the value itself: its children go at depth + 1 and its closing bracket
// at depth. The opening bracket gets no indent, because it follows a key or an indent already
// written.
void writeValue(std::ostream& out, const nlohmann::ordered_json& value, int depth) {
    if (value.is_object()) {
        if (value.empty()) {
            out << "{}";
            return;
        }
        out << "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out << ",\n";
            first = false;
            writeIndent(out, depth + 1);
            // Dumping the key as a JSON string supplies its quotes and escapes.
            out << nlohmann::ordered_json(key).dump() << ": ";
            writeValue(out, member, depth + 1);
        }
        out << "\n";
        writeIndent(out, depth);
        out << "}";
    } else if (value.is_array()) {
        if (value.empty()) {
            out << "[]";
            return;
        }
        out << "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out << ",\n";
            first = false;
            writeIndent(out, depth + 1);
            writeValue(out, element, depth + 1);
        }
        out << "\n";
        writeIndent(out, depth);
        out << "]";
    } else if (value.is_number_float()) {
        // Floats bypass dump(), so 50.0 comes out as 50 rather than 50.0.
        writeNumber(out, value.get<double>());
    } else {
        out << value.dump();
    }
}

}  // namespace

void writeJsonText(std::ostream& out, const nlohmann::ordered_json& value) {
    writeValue(out, value, 0);
    out << "\n";
}

void writeJsonValue(std::ostream& out, const nlohmann::ordered_json& value, int depth) {
    writeValue(out, value, depth);
}

}  // namespace trafo
