// A CUPS server that cannot be reached, in a real terminal (tmux): the server's words on the
// screen, run-time error 57, and the terminal given back unchanged.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "terminal_tmux_session.h"

namespace trafo {
namespace {

using testing::TmuxSession;

constexpr const char* kWorkedDesign = "\rn230\ra1\r12\r1\r15\r1.16\r3.5\r\raa";

TEST(CupsTerminal, UnreachableServerIsError57AndTheTerminalIsRestored) {
    // No server listens on a socket in a folder that does not exist; the tmux server started
    // for the session takes this environment.
    ::setenv("CUPS_SERVER", "/nonexistent-trafo-test/cups.sock", 1);
    TmuxSession session(80, 30, "--lang cs --printer cups:nowhere");
    ::unsetenv("CUPS_SERVER");
    ASSERT_TRUE(session.waitForText(" Dale klavesou <RETURN>"));
    session.type(kWorkedDesign);
    session.type("\r\r2\r");
    EXPECT_EQ(session.waitForExit(), 1);
    EXPECT_TRUE(session.waitForText("Error 57 at pgm-ctr:"));
    EXPECT_TRUE(
        session.waitForText("CUPS: server /nonexistent-trafo-test/cups.sock je nedostupny"));
    EXPECT_FALSE(session.settingsBefore().empty());
    EXPECT_EQ(session.settingsAfter(), session.settingsBefore());
    EXPECT_TRUE(session.cursorVisible());
}

}  // namespace
}  // namespace trafo
