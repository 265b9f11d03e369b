// UTF-8 checked, control characters escaped for a terminal.
#include "library/library_text.h"

#include <gtest/gtest.h>

namespace trafo {
namespace {

TEST(LibraryText, Utf8IsCheckedAsTheStandardSays) {
    for (const char* good : {"", "plain", "Příliš žluťoučký", "\xf0\x9f\x94\x8c", "\xef\xbf\xbf"})
        EXPECT_TRUE(isValidUtf8(good)) << good;
    for (const char* bad : {"\x80", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80",
                            "\xf4\x90\x80\x80", "\xff", "ok\xc3("})
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
}

TEST(LibraryText, ControlCharactersAreEscapedAndNothingElse) {
    struct Case {
        std::string given;
        std::string shown;
    };
    for (const Case& c :
         {Case{"name 'x' \"y\" ž", "name 'x' \"y\" ž"}, Case{"a\nb\tc\rd", "a\\nb\\tc\\rd"},
          Case{"\x1b[2J", "\\x1b[2J"}, Case{"del\x7f", "del\\x7f"},
          Case{"c1 \xc2\x9b", "c1 \\u009b"}, Case{"back\\slash", "back\\\\slash"}}) {
        EXPECT_EQ(escapedForTerminal(c.given), c.shown);
    }
}

}  // namespace
}  // namespace trafo
