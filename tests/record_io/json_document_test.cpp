// The JSON parser under the record reader: what it takes, what it keeps of each value, and
// where it says the text stops being JSON.
#include "record_io/json_document.h"

#include <gtest/gtest.h>

#include <string>

#include "record_io/record_json_error.h"

namespace trafo {
namespace {

// The parser keeps a number's spelling and leaves conversion to its caller. Converting early could
// lose the sign of -0 or the last digits of 18446744073709551616, which is 2^64 and one more than
// a 64-bit unsigned integer holds.
TEST(JsonDocument, NumbersKeepTheirText) {
    const JsonValue value = parseJsonDocument(" [-0, 1E+2, 0.5e-3, 18446744073709551616] ");
    // The kind and the count must hold before the elements are indexed.
    ASSERT_EQ(value.kind, JsonValue::Kind::Array);
    ASSERT_EQ(value.elements.size(), 4u);
    EXPECT_EQ(value.elements[0].text, "-0");
    EXPECT_EQ(value.elements[1].text, "1E+2");
    EXPECT_EQ(value.elements[2].text, "0.5e-3");
    EXPECT_EQ(value.elements[3].text, "18446744073709551616");
    EXPECT_EQ(value.elements[3].kind, JsonValue::Kind::Number);
}

TEST(JsonDocument, StringsDecoded) {
    const JsonValue value =
        parseJsonDocument(R"({"a\u0000b": "\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00", "": "ž"})");
    ASSERT_EQ(value.members.size(), 2u);
    // The length is given because the name contains a zero byte; built from the bare literal, the
    // expected string would end after the a.
    EXPECT_EQ(value.members[0].name, std::string("a\0b", 3));
    EXPECT_EQ(value.members[0].value.text, "\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(value.members[1].name, "");
    EXPECT_EQ(value.members[1].value.text, "\xC5\xBE");
}

// Members are found by index, so this also relies on them keeping the order of the text.
TEST(JsonDocument, LiteralsAndEmptyContainers) {
    const JsonValue value =
        parseJsonDocument("{\"t\":true,\"f\":false,\"n\":null,\"o\":{},\"a\":[]}");
    ASSERT_EQ(value.members.size(), 5u);
    EXPECT_TRUE(value.members[0].value.boolean);
    EXPECT_EQ(value.members[1].value.kind, JsonValue::Kind::Boolean);
    EXPECT_FALSE(value.members[1].value.boolean);
    EXPECT_EQ(value.members[2].value.kind, JsonValue::Kind::Null);
    EXPECT_EQ(value.members[3].value.kind, JsonValue::Kind::Object);
    EXPECT_EQ(value.members[4].value.kind, JsonValue::Kind::Array);
}

TEST(JsonDocument, NestingUpToTheLimit) {
    // Opens and closes the given number of arrays: nested(2) is "[[]]".
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // The limit itself is allowed and one level more is refused, which pins the comparison on both
    // sides.
    EXPECT_NO_THROW(parseJsonDocument(nested(kMaxJsonDepth)));
    EXPECT_THROW(parseJsonDocument(nested(kMaxJsonDepth + 1)), RecordJsonError);
    // Far deeper than any stack would take, refused just the same.
    EXPECT_THROW(parseJsonDocument(std::string(1000000, '[')), RecordJsonError);
}

// The message is compared whole, so the wording and the place, with line and column counted from
// 1, are both fixed by the table.
struct NotJson {
    const char* text;
    const char* message;
};

class NotJsonText : public ::testing::TestWithParam<NotJson> {};

// FAIL() catches a text that parsed after all. An exception of another type passes the handler by
// and fails the test too. The field is empty because a syntax error belongs to the text and not to
// a field of the record.
TEST_P(NotJsonText, RefusedWithItsPlace) {
    try {
        parseJsonDocument(GetParam().text);
        FAIL() << "parsed";
    } catch (const RecordJsonError& error) {
        EXPECT_EQ(error.field(), "");
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The column is where parsing could not go on. A truncated text gives one past its end: {"a": 1
// has seven characters, so column 8. "trueish" is read as true and fails at the i, column 5. A
// lone surrogate is reported after its escape, which fills columns 2 to 7, hence 8. Bad UTF-8 is
// reported at its first byte; the byte cases cover a cut sequence, an overlong form, an encoded
// surrogate, a code point above U+10FFFF and a byte that never occurs.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotJsonText,
    ::testing::Values(
        NotJson{"", "not JSON at line 1, column 1: the document ends where a value should be"},
        NotJson{"  \n ", "not JSON at line 2, column 2: the document ends where a value should be"},
        NotJson{"{\"a\": 1", "not JSON at line 1, column 8: expected ',' or '}' after a member"},
        NotJson{"[1,]", "not JSON at line 1, column 4: expected a value"},
        NotJson{"[1 2]", "not JSON at line 1, column 4: expected ',' or ']' after an element"},
        NotJson{"{\"a\" 1}", "not JSON at line 1, column 6: expected ':' after a member name"},
        NotJson{"{'a': 1}", "not JSON at line 1, column 2: expected a member name in quotes"},
        NotJson{"{} {}", "not JSON at line 1, column 4: text after the document's value"},
        NotJson{"// note\n{}", "not JSON at line 1, column 1: expected a value"},
        NotJson{"NaN", "not JSON at line 1, column 1: expected a value"},
        NotJson{"nul", "not JSON at line 1, column 1: unknown word"},
        NotJson{"trueish", "not JSON at line 1, column 5: text after the document's value"},
        NotJson{"01", "not JSON at line 1, column 2: text after the document's value"},
        NotJson{"+1", "not JSON at line 1, column 1: expected a value"},
        NotJson{"-", "not JSON at line 1, column 2: expected a digit"},
        NotJson{".5", "not JSON at line 1, column 1: expected a value"},
        NotJson{"1.", "not JSON at line 1, column 3: expected a digit after the decimal point"},
        NotJson{"1e+", "not JSON at line 1, column 4: expected a digit in the exponent"},
        NotJson{"\"abc", "not JSON at line 1, column 5: the document ends inside a string"},
        NotJson{"\"a\\", "not JSON at line 1, column 4: the document ends inside a string"},
        NotJson{"\"\\x\"", "not JSON at line 1, column 3: unknown escape in a string"},
        NotJson{"\"\\u12G4\"",
                "not JSON at line 1, column 6: expected four hexadecimal digits after \\u"},
        NotJson{"\"\\ud83d\"", "not JSON at line 1, column 8: a high surrogate without a low one"},
        NotJson{"\"\\ud83d\\u0041\"",
                "not JSON at line 1, column 14: a high surrogate without a low one"},
        NotJson{"\"\\ude00\"", "not JSON at line 1, column 8: a low surrogate without a high one"},
        NotJson{"\"a\tb\"", "not JSON at line 1, column 3: a control character inside a string"},
        NotJson{"\"\xC3\"", "not JSON at line 1, column 2: not UTF-8"},
        NotJson{"\"\xC0\xAF\"", "not JSON at line 1, column 2: not UTF-8"},
        NotJson{"\"\xED\xA0\x80\"", "not JSON at line 1, column 2: not UTF-8"},
        NotJson{"\"\xF4\x90\x80\x80\"", "not JSON at line 1, column 2: not UTF-8"},
        NotJson{"\"\xFF\"", "not JSON at line 1, column 2: not UTF-8"}));

}  // namespace
}  // namespace trafo
