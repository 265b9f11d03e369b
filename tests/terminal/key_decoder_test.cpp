// Bytes from the terminal decoded into keys.
#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trafo {
namespace {

// Keys written as text: a character as itself, <L> left arrow, <N> no character, <B> break.
std::string keysOf(KeyDecoder& decoder) {
    // Empties the decoder: keys are taken until none is complete, and bytes of an unfinished
    // sequence stay behind for a later call.
    std::string shown;
    while (const auto decoded = decoder.next()) {
        if (decoded->isBreak) {
            shown += "<B>";
            continue;
        }
        // Return, Escape and Backspace are written as names, since their codes 13, 27 and 8 would
        // be unreadable in a failure message.
        const Key* key = &decoded->key;
        switch (key->kind) {
            case Key::Kind::Character:
                shown += key->character == 13   ? "<CR>"
                         : key->character == 27 ? "<Esc>"
                         : key->character == 8  ? "<BS>"
                                                : std::string(1, char(key->character));
                break;
            case Key::Kind::LeftArrow:
                shown += "<L>";
                break;
            case Key::Kind::NoCharacter:
                shown += "<N>";
                break;
        }
    }
    return shown;
}

struct Case {
    std::vector<std::string> chunks;  // bytes arriving together; the delay runs out after each
    std::string keys;
};

void expectDecoded(bool utf8, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Each case gets a fresh decoder, so nothing left over from one can change the next.
        KeyDecoder decoder(utf8);
        for (const std::string& chunk : c.chunks) {
            decoder.feed(chunk);
            // Running out of time settles what is still unfinished: a lone escape byte becomes the
            // Escape key instead of the start of a sequence.
            decoder.timeOut();
        }
        EXPECT_EQ(keysOf(decoder), c.keys) << c.chunks.front();
    }
}

TEST(KeyDecoder, KeysOfAUtf8Terminal) {
    // Bytes 0x7f and 8 both give Backspace, and carriage return and line feed both Return. Unknown
    // sequences and non-ASCII characters count as one key without character each. Some literals
    // are split because a hex escape takes in every hex digit after it: "\x7f2" would be one
    // escape.
    expectDecoded(true, {
                            {{"220\r"}, "220<CR>"},
                            {{"\n"}, "<CR>"},
                            {{"1\x7f"
                              "2\b"},
                             "1<BS>2<BS>"},
                            {{"\x1b"}, "<Esc>"},
                            {{"\x1b", "\x1b"}, "<Esc><Esc>"},
                            {{"\x1b\x1b[D"}, "<Esc><L>"},
                            {{"\x1b[D\x1bOD\x1b[1;5D"}, "<L><L><L>"},
                            {{"\x1b[A\x1b[B\x1b[C\x1bOP\x1b[15~\x1b[[A"}, "<N><N><N><N><N><N>"},
                            {{"\x1bx5"}, "<Esc>x5"},
                            {{"\xc3\xa9"
                              "a\xe2\x94\x80"},
                             "<N>a<N>"},
                            {{"\x03"}, "<B>"},
                            {{"\x1b["}, "<N>"},
                        });
}

// A sequence broken off by a byte that cannot belong to it falls apart into Escape and the plain
// characters: escape, [, 2, Return gives four keys. This differs from a sequence cut off by the
// delay, which is one key without character.
TEST(KeyDecoder, EscapeBeforeOtherKeysInOneReadIsAKeyOfItsOwn) {
    expectDecoded(true, {
                            {{"99\x1b"
                              "230\r"},
                             "99<Esc>230<CR>"},
                            {{"\x1b\r"}, "<Esc><CR>"},
                            {{"\x1b[2\r"}, "<Esc>[2<CR>"},
                            {{"\x1bO1"}, "<Esc>O1"},
                            {{"\x1b[[9"}, "<Esc>[[9"},
                            {{"\x1b\x03"}, "<Esc><B>"},
                            {{"\x1b[1;5D7"}, "<L>7"},
                        });
}

TEST(KeyDecoder, NonAsciiByteOfAnotherCharsetIsOneKeyWithoutCharacter) {
    // Without UTF-8 each high byte stands alone, so two of them make two keys; the x after them is
    // unharmed.
    expectDecoded(false, {{{"\xe9\xe8x"}, "<N><N>x"}});
}

// No timeOut() here: an unfinished sequence must give no key and survive until the next feed.
TEST(KeyDecoder, SequenceSplitBetweenReadsWaitsForItsEnd) {
    KeyDecoder decoder(true);
    decoder.feed("\x1b");
    EXPECT_TRUE(decoder.incomplete());
    EXPECT_EQ(keysOf(decoder), "");
    decoder.feed("[");
    decoder.feed("D");
    decoder.feed("\xc3");
    // The first byte of é is already waiting but must not show up as a key yet.
    EXPECT_EQ(keysOf(decoder), "<L>");
    decoder.feed("\xa9q");
    EXPECT_FALSE(decoder.incomplete());
    EXPECT_EQ(keysOf(decoder), "<N>q");
}

}  // namespace
}  // namespace trafo
