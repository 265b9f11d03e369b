// What the page may send, the rate of its keys, and the one-time download tokens.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "frontends/web/client_message.h"
#include "frontends/web/download_tokens.h"
#include "frontends/web/key_rate_limit.h"

namespace trafo {
namespace {

// Tests three small parts on their own, without a server: the parser of the page's text messages,
// the limit on the rate of keys, and the store of one-time downloads. The parser is given a text
// and returns a message or nothing. The rate limit is told the time by its caller, so its test
// moves the clock by hand and never sleeps. The store is new in each test, and the number passed
// to add says which session owns the token.
TEST(ClientMessage, KeysAndTheBreakKeyAreUnderstoodAndNothingElse) {
    struct Case {
        const char* text;
        bool valid;
        Key::Kind kind;
        int character;
        bool isBreak;
    };
    // After k comes a decimal from 0 to 255 in its shortest form: k13 is character 13, k256 is out
    // of range and k013 has a leading zero. A text with anything left over, even a space, is
    // refused as a whole. The empty braces fill fields that are not compared in those rows.
    const Case cases[] = {
        {"k13", true, Key::Kind::Character, 13, false},
        {"k0", true, Key::Kind::Character, 0, false},
        {"k255", true, Key::Kind::Character, 255, false},
        {"l", true, Key::Kind::LeftArrow, 0, false},
        {"o", true, Key::Kind::NoCharacter, 0, false},
        {"b", true, {}, 0, true},
        {"k256", false, {}, 0, false},
        {"k013", false, {}, 0, false},
        {"k", false, {}, 0, false},
        {"k1a", false, {}, 0, false},
        {"k-1", false, {}, 0, false},
        {"K13", false, {}, 0, false},
        {"", false, {}, 0, false},
        {"bb", false, {}, 0, false},
        {"k13 ", false, {}, 0, false},
    };
    for (const Case& c : cases) {
        const auto message = parseClientMessage(c.text);
        // Must be an ASSERT: going on after a mismatch would compare the fields of a message that
        // a refused text was never meant to give.
        ASSERT_EQ(message.has_value(), c.valid) << '"' << c.text << '"';
        if (!message) continue;
        EXPECT_EQ(message->kind == ClientMessage::Kind::Break, c.isBreak) << c.text;
        if (!c.isBreak) {
            EXPECT_EQ(message->key.kind, c.kind) << c.text;
            EXPECT_EQ(message->key.character, c.character) << c.text;
        }
    }
}

// Ten keys a second with a burst of five. The five takes at the start empty the allowance; after
// 50 ms it has regained 0.5, too little for a key, and after 160 ms 1.6, enough for one. A minute
// later the rate alone would have given about 600, but the cap leaves five.
TEST(KeyRateLimit, ABurstPassesThenTheRateHolds) {
    KeyRateLimit limit(10, 5);
    const auto start = KeyRateLimit::Clock::now();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(limit.take(start)) << i;
    EXPECT_FALSE(limit.take(start));
    EXPECT_FALSE(limit.take(start + std::chrono::milliseconds(50)));
    EXPECT_TRUE(limit.take(start + std::chrono::milliseconds(160)));
    // Refilled, but never beyond the burst.
    const auto later = start + std::chrono::seconds(60);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(limit.take(later)) << i;
    EXPECT_FALSE(limit.take(later));
}

// take hands the download over and removes it in one step, so a second take with the same token
// comes back empty.
TEST(DownloadTokens, ATokenIsGoodForOneFetch) {
    DownloadTokens tokens;
    const std::string token = tokens.add(1, Download{"r.prn", "application/octet-stream", "bytes"});
    EXPECT_TRUE(isTokenText(token));
    const auto first = tokens.take(token);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, "bytes");
    EXPECT_FALSE(tokens.take(token));
}

TEST(DownloadTokens, TheEndOfASessionDropsItsTokensOnly) {
    DownloadTokens tokens;
    const std::string mine = tokens.add(1, Download{});
    const std::string other = tokens.add(2, Download{});
    tokens.dropSession(1);
    EXPECT_FALSE(tokens.take(mine));
    EXPECT_TRUE(tokens.take(other));
}

// The limit counts per session. Of session 1's twelve reports, 0 and 1 are pushed out and 2 to 11
// stay; session 2's token is the oldest of all and still survives.
TEST(DownloadTokens, ASessionKeepsItsLastTenReportsAndTheOlderOnesExpire) {
    DownloadTokens tokens;
    const std::string other = tokens.add(2, Download{});
    std::vector<std::string> mine;
    for (int i = 0; i < 12; ++i) mine.push_back(tokens.add(1, Download{std::to_string(i), "", ""}));
    // Ten kept for session 1 and one for session 2; expired tokens are remembered as such but not
    // counted.
    EXPECT_EQ(tokens.size(), 11u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(tokens.expired(mine[i])) << i;
        EXPECT_FALSE(tokens.take(mine[i])) << i;
    }
    for (int i = 2; i < 12; ++i) {
        EXPECT_FALSE(tokens.expired(mine[i])) << i;
        const auto download = tokens.take(mine[i]);
        ASSERT_TRUE(download) << i;
        EXPECT_EQ(download->fileName, std::to_string(i));
    }
    EXPECT_TRUE(tokens.take(other));
    // A token that was fetched is not an expired one. Routing relies on this difference to choose
    // between 404 and 410.
    EXPECT_FALSE(tokens.expired(other));
}

TEST(DownloadTokens, TokensAreRandomAndOfOneForm) {
    DownloadTokens tokens;
    std::set<std::string> seen;
    // The set keeps the texts even after the store has dropped the older tokens, so a repeat among
    // all thousand would show as a smaller set.
    for (int i = 0; i < 1000; ++i) seen.insert(tokens.add(1, Download{}));
    EXPECT_EQ(seen.size(), 1000u);
    // A token is 32 lower-case hexadecimal digits. These miss that form by being empty, one digit
    // short, upper-case, of the right length but with path characters, and one digit too long.
    for (const char* text :
         {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789abcdef",
          "../0123456789abcdef0123456789abc", "0123456789abcdef0123456789abcdef0"}) {
        EXPECT_FALSE(isTokenText(text)) << text;
    }
}

}  // namespace
}  // namespace trafo
