// Key scripts and clock texts of the headless front end.
#include "frontends/headless/key_script.h"

#include <gtest/gtest.h>

#include "frontends/headless/clock_text.h"

namespace trafo {
namespace {

// Joins the names with a blank after each, the last included, so that one string comparison checks
// the number, the order and the names of the keys.
std::string names(const std::vector<ScriptKey>& keys) {
    std::string out;
    for (const ScriptKey& k : keys) out += k.name + " ";
    return out;
}

TEST(KeyScriptTest, CharactersLineEndsAndNamedKeys) {
    // "\r\n" gives a single Enter, as a bare "\n" does. Since "<" opens a key name, "<lt>" is how
    // a script types that character, and the blank at the end counts as a Space key.
    const auto keys = parseKeyScript("a1\r\n<Esc><lt>x\n<F12><Left><Break> ");
    EXPECT_EQ(names(keys), "a 1 <Enter> <Esc> <lt> x <Enter> <F12> <Left> <Break> <Space> ");
    EXPECT_EQ(keys[2].key.character, 13);
    EXPECT_EQ(keys[4].key.character, '<');
    EXPECT_EQ(keys[8].key.kind, Key::Kind::LeftArrow);
    EXPECT_TRUE(keys[9].isBreak);
    EXPECT_EQ(keys[7].key.kind, Key::Kind::NoCharacter);
}

TEST(KeyScriptTest, NonAsciiCharacterIsOneKeyWithoutACharacter) {
    // The first two bytes form one UTF-8 character and must not become two keys.
    const auto keys = parseKeyScript("\xc3\xa1z");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key.kind, Key::Kind::NoCharacter);
    EXPECT_EQ(keys[1].key.character, 'z');
}

TEST(KeyScriptTest, BadNamesNameTheirLineAndColumn) {
    struct Case {
        const char* script;
        int line, column;
    };
    // Line and column count from 1 and point at the "<" that opens the bad name, even when the
    // name is cut off by a line break or by the end of the script.
    const Case cases[] = {{"ab\ncd<Enterr>", 2, 3}, {"<F13>", 1, 1},   {"<F0>", 1, 1},
                          {"x<Esc\n>", 1, 2},       {"\n\n  <", 3, 3}, {"<>", 1, 1}};
    for (const Case& c : cases) {
        try {
            parseKeyScript(c.script);
            ADD_FAILURE() << c.script;
        } catch (const KeyScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.script;
            EXPECT_EQ(e.column(), c.column) << c.script;
        }
    }
}

TEST(ClockTextTest, ReadsValidClocksOnly) {
    const auto t = parseClock("1999-12-31 23:59:59.60");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->year, 1999);
    EXPECT_EQ(t->hundredths, 60);
    // 2000 is a leap year; the same day in 1999 is rejected below, as are a missing hundredths
    // part and a "T" in place of the blank.
    EXPECT_TRUE(parseClock("2000-02-29 00:00:00.00"));
    for (const char* bad :
         {"1999-02-29 00:00:00.00", "1999-13-01 00:00:00.00", "1999-12-31 24:00:00.00",
          "1999-12-31 23:59:59", "1999-12-31T23:59:59.00", "", "1999-12-31 23:60:00.00"}) {
        EXPECT_FALSE(parseClock(bad)) << bad;
    }
}

}  // namespace
}  // namespace trafo
