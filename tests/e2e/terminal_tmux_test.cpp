// trafo in a real terminal (tmux): the screens as the terminal shows them, and the terminal
// given back unchanged on every way out.
#include <gtest/gtest.h>

#include <csignal>

#include "terminal_tmux_session.h"

namespace trafo {
namespace {

using testing::TmuxSession;

constexpr const char* kTitlePrompt = " Dale klavesou <RETURN>";

void expectTerminalRestored(TmuxSession& session) {
    EXPECT_FALSE(session.settingsBefore().empty());
    EXPECT_EQ(session.settingsAfter(), session.settingsBefore());
    EXPECT_TRUE(session.cursorVisible());
}

// 230 V primary, one secondary 12 V 1 A, core 15, B 1.16, J 3.5, interlayers, reserve
// accepted; it ends at the winding page.
constexpr const char* kWorkedDesign = "\rn230\ra1\r12\r1\r15\r1.16\r3.5\r\raa";
constexpr const char* kPromptRow = "                           Dale klavesou <RETURN>";

TEST(TerminalTmux, SigtermAtTheTitlePageEndsAndRestoresTheTerminal) {
    TmuxSession session(80, 30);
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    EXPECT_EQ(session.rows()[22], kPromptRow);
    session.signalProgram(SIGTERM);
    EXPECT_EQ(session.waitForExit(), 0);
    expectTerminalRestored(session);
}

TEST(TerminalTmux, BreakKeyWhileWaitingForAKeyEndsAndRestoresTheTerminal) {
    TmuxSession session(80, 30);
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    session.press("C-c");
    EXPECT_EQ(session.waitForExit(), 0);
    expectTerminalRestored(session);
}

TEST(TerminalTmux, SmallTerminalShowsTheNoticeUntilItIsEnlarged) {
    TmuxSession session(70, 20);
    ASSERT_TRUE(session.waitForText("Zvetsete terminal alespon na 80x25 znaku (nyni 70x20)"));
    session.resize(80, 30);
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    const auto title = session.rows();
    EXPECT_EQ(title[22], kPromptRow);
    EXPECT_EQ(title.size(), 30u);
    session.press("Enter");  // the dialogue goes on
    EXPECT_TRUE(session.waitForChange(title));
}

// The tests below need the whole dialogue.

TEST(TerminalTmux, BreakKeyInALineInputEndsAndRestoresTheTerminal) {
    TmuxSession session(80, 30);
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    session.press("Enter");
    ASSERT_TRUE(session.waitForText(" Vyhovuje     <a/n>            ?"));
    session.type("n");
    ASSERT_TRUE(session.waitForText(" Primarni napeti ?"));
    session.type("23");
    ASSERT_TRUE(session.waitForText(" Primarni napeti ? 23"));
    EXPECT_TRUE(session.cursorVisible());
    session.press("C-c");
    EXPECT_EQ(session.waitForExit(), 0);
    expectTerminalRestored(session);
}

TEST(TerminalTmux, WorkedDesignShowsItsPagesAndMenuFiveRestoresTheTerminal) {
    TmuxSession session(80, 30);
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    session.type("\rn230\ra1\r12\r1\r15\r1.16\r3.5\r");
    ASSERT_TRUE(session.waitForText(" Prumery vodicu :"));
    auto dialogue = session.rows();
    const auto rowWith = [&](const std::string& start) {
        for (const auto& row : dialogue) {
            if (row.rfind(start, 0) == 0) return row;
        }
        return std::string{};
    };
    EXPECT_EQ(rowWith(" Primarni prikon"),
              " Primarni prikon :                       16                [W]");
    EXPECT_EQ(rowWith(" Pocet zavitu na 1 V"),
              " Pocet zavitu na 1 V  :                  8.629             [zav]");
    EXPECT_EQ(rowWith(" Pocet zavitu prim."),
              " Pocet zavitu prim. vinuti:       n 0    1985              [zav]");
    EXPECT_EQ(rowWith(" Prumery vodicu"),
              " Prumery vodicu :            d 0         0.170             [mm]");
    session.type("\raa");
    ASSERT_TRUE(session.waitForText("Navijeci predpis trafa"));
    // Rows that only rules cross: both tables of one secondary.
    auto page = session.rows();
    EXPECT_EQ(page[1], "          ┌────────────────┬─────────────┬────────────┬────────────┐");
    EXPECT_EQ(page[4], "          ├───┬────────────┼─────────────┼────────────┼────────────┤");
    EXPECT_EQ(page[7], "          └───┴────────────┴─────────────┴────────────┴────────────┘");
    EXPECT_EQ(page[11], "          ┌────────────┬────────────────┬──────────────────────────┐");
    EXPECT_EQ(page[14], "          ├───┬────────┼────────────────┼──────────────────────────┤");
    EXPECT_EQ(page[17], "          ├───┴────────┴────────────────┴──────────────────────────┤");
    EXPECT_EQ(page[20], "          └────────────────────────────────────────────────────────┘");

    session.press("Enter");
    ASSERT_TRUE(session.waitForText("Typ jadra EI"));
    page = session.rows();
    const std::string across = [] {
        std::string line;
        for (int i = 0; i < 69; ++i) line += "─";
        return line;
    }();
    EXPECT_EQ(page[0], "    ┌" + across + "┐");
    EXPECT_EQ(page[8],
              "    │      Ucinnost trafa               75.783          %                 │");
    EXPECT_EQ(page[9],
              "    │      Otepleni trafa               33.345          'C                │");
    EXPECT_EQ(page[12], "    └" + across + "┘");
    EXPECT_EQ(page[14],
              "    ┌───────────────────────────┬─────────────────┬───────────────────────┐");
    EXPECT_EQ(page[16],
              "    ├───┬───────────────────────┼─────────────────┼───────────────────────┤");
    EXPECT_EQ(page[19],
              "    └───┴───────────────────────┴─────────────────┴───────────────────────┘");

    session.press("Enter");
    ASSERT_TRUE(session.waitForText("M  E  N  U"));
    page = session.rows();
    EXPECT_EQ(page[6], "                ╔════════════════════════════════════════╤┐");
    EXPECT_EQ(page[7], "                ║                                        ││");
    EXPECT_EQ(page[9], "                ║         Vysledky      -->   1          ││");
    EXPECT_EQ(page[19], "                ╟────────────────────────────────────────┘│");
    EXPECT_EQ(page[20], "                └─────────────────────────────────────────┘");
    session.type("5");
    EXPECT_EQ(session.waitForExit(), 0);
    expectTerminalRestored(session);
}

TEST(TerminalTmux, RuntimeErrorLineStaysReadableAfterTheTerminalIsRestored) {
    TmuxSession session(80, 30, "--printer /");  // a folder: the report cannot be written
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    session.type(kWorkedDesign);
    session.type("\r\r2\r");
    EXPECT_EQ(session.waitForExit(), 1);
    EXPECT_TRUE(session.waitForText("Error 57 at pgm-ctr:"));
    expectTerminalRestored(session);
}

}  // namespace
}  // namespace trafo
