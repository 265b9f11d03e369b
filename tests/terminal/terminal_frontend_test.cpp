// The terminal front end on a pseudo-terminal: keys, drawing, resizing, the settings restored.
#include "frontends/terminal/terminal_frontend.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <cstring>
#include <memory>

#include "pseudo_terminal.h"

namespace trafo {
namespace {

using testing::PseudoTerminal;

// The text starts in column 1 of row 1 and must fit into that row; all other cells keep their
// defaults.
std::unique_ptr<Screen> textScreenWith(const std::string& text) {
    auto screen = std::make_unique<Screen>();
    for (std::size_t i = 0; i < text.size(); ++i) {
        screen->textAt(1, static_cast<int>(i) + 1).character = static_cast<std::uint8_t>(text[i]);
    }
    return screen;
}

// Compares member by member, because padding bytes in the structure could differ between equal
// settings.
bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// A pipe has valid descriptors but is no terminal, so the constructor must throw.
TEST(TerminalFrontend, RefusesToStartWithoutATerminal) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::atomic<bool> breakFlag{false};
    EXPECT_THROW(TerminalFrontend(breakFlag, fds[0], fds[1], "xterm"), std::runtime_error);
    close(fds[0]);
    close(fds[1]);
}

TEST(TerminalFrontend, GivesTheTerminalSettingsBack) {
    PseudoTerminal terminal(30, 80);
    termios before{};
    ASSERT_EQ(tcgetattr(terminal.fd(), &before), 0);
    {
        // The inner block ends the front end's life before the settings are read again: giving
        // them back is its destructor's work.
        std::atomic<bool> breakFlag{false};
        TerminalFrontend frontend(breakFlag, terminal.fd(), terminal.fd(), "xterm");
        termios during{};
        tcgetattr(terminal.fd(), &during);
        // Shows that the settings were changed at all; otherwise the comparison at the end would
        // prove nothing.
        EXPECT_FALSE(sameSettings(before, during));
        frontend.present(*textScreenWith("Hello"));
    }
    termios after{};
    ASSERT_EQ(tcgetattr(terminal.fd(), &after), 0);
    EXPECT_TRUE(sameSettings(before, after));
    // This sequence leaves the alternate screen of an xterm.
    EXPECT_NE(terminal.output().find("\x1b[?1049l"), std::string::npos) << "normal screen back";
}

TEST(TerminalFrontend, KeysArriveAsTyped) {
    PseudoTerminal terminal(30, 80);
    std::atomic<bool> breakFlag{false};
    TerminalFrontend frontend(breakFlag, terminal.fd(), terminal.fd(), "xterm");
    // The up arrow and é each arrive as a key without character. The escape byte comes last, with
    // nothing after it, so it can only become the Escape key when the delay runs out.
    terminal.type("a\r\x7f\x1b[D\x1b[A\xc3\xa9\x1b");
    const Key expected[] = {Key::of('a'), Key::of(13), Key::of(8), Key{Key::Kind::LeftArrow, 0},
                            Key{},        Key{},       Key::of(27)};
    for (const Key& key : expected) {
        const Key got = frontend.waitKey().value();
        EXPECT_EQ(got.kind, key.kind);
        EXPECT_EQ(got.character, key.character);
    }
    breakFlag = true;
    // The flag is already set when the wait begins, and the call must return empty instead of
    // blocking.
    EXPECT_FALSE(frontend.waitKey()) << "the break flag ends the wait without a key";
}

TEST(TerminalFrontend, TypedAheadKeysAreDiscarded) {
    PseudoTerminal terminal(30, 80);
    std::atomic<bool> breakFlag{false};
    TerminalFrontend frontend(breakFlag, terminal.fd(), terminal.fd(), "xterm");
    terminal.type("12");
    // Called for its pause only, which gives the typed digits time to arrive before they are
    // discarded.
    terminal.output();
    frontend.discardTypedAhead();
    terminal.type("3");
    EXPECT_EQ(frontend.waitKey().value().character, '3');
}

TEST(TerminalFrontend, SmallTerminalShowsTheNoticeUntilEnlarged) {
    // Both measures are too small for a text screen of 80 by 25.
    PseudoTerminal terminal(20, 70);
    std::atomic<bool> breakFlag{false};
    TerminalFrontend frontend(breakFlag, terminal.fd(), terminal.fd(), "xterm");
    frontend.present(*textScreenWith("Hello"));
    // Taking the output also clears it, so the "Hello" looked for later can only come from drawing
    // after the enlargement.
    const std::string small = terminal.takeOutput();
    EXPECT_NE(small.find("Zvetsete terminal alespon na 80x25 znaku (nyni 70x20)"),
              std::string::npos);
    EXPECT_EQ(small.find("Hello"), std::string::npos);

    terminal.resize(30, 80);
    std::raise(SIGWINCH);  // the pseudo-terminal is not this process's own terminal
    // No new present() is made: the front end has to draw the last screen by itself while it
    // pauses.
    frontend.pause(0.01);
    EXPECT_NE(terminal.takeOutput().find("Hello"), std::string::npos);
}

// The two texts differ in one digit, 2 against 3. Neither the word before it nor the "0 V" behind
// it may be sent again.
TEST(TerminalFrontend, OnlyChangedCellsAreWrittenAgain) {
    PseudoTerminal terminal(30, 80);
    std::atomic<bool> breakFlag{false};
    TerminalFrontend frontend(breakFlag, terminal.fd(), terminal.fd(), "xterm");
    frontend.present(*textScreenWith("Primarni napeti 220 V"));
    // Drops the first drawing, which holds the whole text and would spoil the searches below.
    terminal.takeOutput();
    frontend.present(*textScreenWith("Primarni napeti 230 V"));
    const std::string again = terminal.takeOutput();
    EXPECT_EQ(again.find("Primarni"), std::string::npos) << again;
    EXPECT_EQ(again.find("0 V"), std::string::npos) << again;
    EXPECT_NE(again.find('3'), std::string::npos);
}

}  // namespace
}  // namespace trafo
