// The screen's changes as messages: small for small changes, and the page's copy always equal
// to the screen after applying them.
#include "frontends/web/frame_encoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace trafo {
namespace {

// Neighbouring cells hold different letters, so a cell copied to the wrong place shows up in a
// comparison.
std::unique_ptr<Screen> textScreen() {
    auto screen = std::make_unique<Screen>();
    for (int i = 0; i < kColumns * kTextRows; ++i) {
        screen->text[i] = TextCell{static_cast<std::uint8_t>('A' + i % 26), 0x1F};
    }
    return screen;
}

// Compares the cursor and only the content of the current mode. For a graphics page that is the
// pixels; its text layer is left out. A failed ASSERT ends this helper but not the test that
// called it.
void expectSameScreen(const Screen& copy, const Screen& screen) {
    ASSERT_EQ(copy.mode, screen.mode);
    EXPECT_EQ(copy.cursorRow, screen.cursorRow);
    EXPECT_EQ(copy.cursorColumn, screen.cursorColumn);
    EXPECT_EQ(copy.cursorVisible, screen.cursorVisible);
    if (screen.mode == ScreenMode::TextScreen) {
        for (int i = 0; i < kColumns * kTextRows; ++i) {
            ASSERT_EQ(copy.text[i].character, screen.text[i].character) << "cell " << i;
            ASSERT_EQ(copy.text[i].attribute, screen.text[i].attribute) << "cell " << i;
        }
    } else {
        // Compared as a plain truth value, so that a failure does not print the whole page.
        ASSERT_TRUE(copy.pixels == screen.pixels);
    }
}

TEST(FrameEncoder, FirstFrameIsWholeAndAnUnchangedScreenSendsNothing) {
    FrameEncoder encoder;
    auto screen = textScreen();
    const auto first = encoder.encode(*screen);
    // Checked first, since the next lines read the header bytes by index.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], kFrameText);
    EXPECT_TRUE(first[1] & kFrameWhole);
    // The encoder remembers the screen it sent last, and an empty result means that nothing needs
    // sending.
    EXPECT_TRUE(encoder.encode(*screen).empty());
}

// A typed digit: one cell and the cursor.
TEST(FrameEncoder, OneChangedCellIsAFewBytes) {
    FrameEncoder encoder;
    auto screen = textScreen();
    auto copy = std::make_unique<Screen>();
    // A change can only be applied to a copy that already holds the whole screen.
    ASSERT_TRUE(applyFrame(encoder.encode(*screen), *copy));
    screen->textAt(12, 40).character = '7';
    screen->cursorColumn = 41;
    screen->cursorVisible = true;
    const auto change = encoder.encode(*screen);
    // The bound covers header, cell and cursor together; resending even one row of 80 cells would
    // exceed it.
    EXPECT_LE(change.size(), 12u);
    EXPECT_FALSE(change[1] & kFrameWhole);
    ASSERT_TRUE(applyFrame(change, *copy));
    expectSameScreen(*copy, *screen);
}

// No cell changes here, so an encoder that looked at the cells alone would wrongly send nothing.
TEST(FrameEncoder, ACursorMoveAloneIsSent) {
    FrameEncoder encoder;
    auto screen = textScreen();
    encoder.encode(*screen);
    screen->cursorRow = 5;
    EXPECT_FALSE(encoder.encode(*screen).empty());
}

TEST(FrameEncoder, AModeChangeSendsTheWholePageAndOnlyChangedRowsAfter) {
    FrameEncoder encoder;
    auto screen = textScreen();
    auto copy = std::make_unique<Screen>();
    ASSERT_TRUE(applyFrame(encoder.encode(*screen), *copy));
    screen->mode = ScreenMode::GraphicsPage;
    for (int x = 33; x <= 596; ++x) screen->pixel(x, 6) = 15;
    // The copy still shows text, so the page cannot be sent as a difference and has to come whole.
    const auto whole = encoder.encode(*screen);
    EXPECT_EQ(whole[0], kFrameGraphics);
    EXPECT_TRUE(whole[1] & kFrameWhole);
    ASSERT_TRUE(applyFrame(whole, *copy));
    expectSameScreen(*copy, *screen);
    // Row 300 was black throughout. The one pixel splits it into three runs of equal colour: 100
    // black pixels, one of colour 14, and 539 black ones. The expected size is 4 + 2 + 4 + 6 = 16
    // bytes.
    screen->pixel(100, 300) = 14;
    const auto row = encoder.encode(*screen);
    // Header, row count, one row of three runs.
    EXPECT_EQ(row.size(), 4u + 2u + 4u + 3u * 2u);
    ASSERT_TRUE(applyFrame(row, *copy));
    expectSameScreen(*copy, *screen);
}

// Random changes of every size, in both modes: the copy follows the screen exactly.
TEST(FrameEncoder, TheCopyFollowsEveryChange) {
    // The fixed seed makes the same changes in every run, so a failing step can be repeated.
    std::mt19937 random(18);
    FrameEncoder encoder;
    auto screen = std::make_unique<Screen>();
    auto copy = std::make_unique<Screen>();
    for (int step = 0; step < 200; ++step) {
        // The mode flips at steps 0, 37, 74, 111, 148 and 185, so both modes get long stretches of
        // changes and several switches between them.
        if (step % 37 == 0) {
            screen->mode = screen->mode == ScreenMode::TextScreen ? ScreenMode::GraphicsPage
                                                                  : ScreenMode::TextScreen;
        }
        // Between 0 and 299 changes a step, so steps that alter next to nothing occur as well.
        const int changes = static_cast<int>(random() % 300);
        for (int i = 0; i < changes; ++i) {
            if (screen->mode == ScreenMode::TextScreen) {
                screen->text[random() % screen->text.size()] = TextCell{
                    static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
            } else {
                screen->pixels[random() % screen->pixels.size()] =
                    static_cast<std::uint8_t>(random() % 16);
            }
        }
        screen->cursorRow = 1 + static_cast<int>(random() % 25);
        screen->cursorColumn = 1 + static_cast<int>(random() % 80);
        screen->cursorVisible = random() % 2;
        const auto frame = encoder.encode(*screen);
        // An empty frame means no change and must not be applied, since applyFrame refuses one
        // without bytes. The comparison below is made all the same.
        if (!frame.empty()) {
            ASSERT_TRUE(applyFrame(frame, *copy)) << "step " << step;
        }
        expectSameScreen(*copy, *screen);
    }
}

// With glyphs the page gets the graphics page as it shows, text under the rules; going to the
// text screen and back sends it whole again, and a page that stays still sends nothing.
TEST(FrameEncoder, TheShownGraphicsPageAcrossModeChanges) {
    GlyphTable glyphs{};
    // The pattern has both set and clear bits, so a text cell shows the text's colour as well as
    // its ground.
    for (Glyph& glyph : glyphs) glyph.fill(0xA5);
    FrameEncoder encoder(&glyphs);
    auto screen = std::make_unique<Screen>();
    screen->mode = ScreenMode::GraphicsPage;
    screen->graphicsAt(3, 7) = GraphicsCell{'X', 12, true};
    for (int x = 0; x < kPageWidth; ++x) screen->pixel(x, 40) = 15;
    auto shown = std::make_unique<Screen>();
    shown->mode = ScreenMode::GraphicsPage;
    // The expected picture is worked out pixel by pixel with shownPixel, apart from the encoder.
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) shown->pixel(x, y) = shownPixel(*screen, glyphs, x, y);
    }
    auto copy = std::make_unique<Screen>();
    // The second round starts after a text screen was sent, so its first frame must be whole again
    // although the encoder has sent this page before.
    for (int round = 0; round < 2; ++round) {
        const auto whole = encoder.encode(*screen);
        ASSERT_FALSE(whole.empty());
        EXPECT_TRUE(whole[1] & kFrameWhole);
        ASSERT_TRUE(applyFrame(whole, *copy));
        // Compared with the shown page and not with the screen itself, whose pixels hold the rules
        // but no text.
        expectSameScreen(*copy, *shown);
        EXPECT_TRUE(encoder.encode(*screen).empty());
        // Changes only the text layer. The encoder must notice it though no pixel of the screen
        // was written.
        screen->graphicsAt(3, 8) = GraphicsCell{'Y', 10, true};
        const auto change = encoder.encode(*screen);
        ASSERT_TRUE(applyFrame(change, *copy));
        EXPECT_FALSE(change[1] & kFrameWhole);
        for (int y = 0; y < kPageHeight; ++y) {
            for (int x = 0; x < kPageWidth; ++x)
                shown->pixel(x, y) = shownPixel(*screen, glyphs, x, y);
        }
        expectSameScreen(*copy, *shown);
        // A separate text screen goes through the same encoder, which puts both its memory and the
        // copy into text mode.
        auto text = textScreen();
        ASSERT_TRUE(applyFrame(encoder.encode(*text), *copy));
        expectSameScreen(*copy, *text);
        // Takes the Y away again, so that the next round starts with the same page, and works out
        // the expected picture anew to match.
        screen->graphicsAt(3, 8) = GraphicsCell{};
        for (int y = 0; y < kPageHeight; ++y) {
            for (int x = 0; x < kPageWidth; ++x)
                shown->pixel(x, y) = shownPixel(*screen, glyphs, x, y);
        }
    }
}

TEST(FrameEncoder, MalformedFramesAreRefused) {
    auto copy = std::make_unique<Screen>();
    // After a header of four bytes comes a count in two bytes, the low one first. In the fourth
    // frame the row number 0xE0, 1 is 480, one past the last line, 479. The last frame announces
    // no runs and yet has a byte left over.
    const std::vector<std::vector<std::uint8_t>> frames = {
        {},
        {9, 0, 1, 1, 0, 0},                        // unknown kind
        {kFrameText, 0, 1, 1, 1, 0, 0xCF, 7, 1},   // a run beyond the screen
        {kFrameGraphics, 0, 1, 1, 1, 0, 0xE0, 1},  // a row below the page, cut short
        {kFrameText, 0, 1, 1, 0, 0, 0},            // a byte too many
    };
    for (const auto& frame : frames) EXPECT_FALSE(applyFrame(frame, *copy));
}

}  // namespace
}  // namespace trafo
