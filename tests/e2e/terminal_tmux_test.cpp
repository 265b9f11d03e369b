// trafo in a real terminal (tmux): the screens as the terminal shows them, and the terminal
// given back unchanged on every way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "terminal_tmux_session.h"

namespace trafo {
namespace {

using testing::TmuxSession;

// Drives the real program in a tmux pane by waiting for a known text, sending keys or a signal,
// waiting for the exit and then comparing the terminal with its state before the start. Nearly
// every test waits for the title prompt first, since keys and signals mean something once the
// program is up. expectTerminalRestored is the common last step and needs the exit to have been
// seen, because the closing settings are recorded after the program ends. StalledPrinter and
// expectStalledReportEndsOn add the case of a program blocked on its output device.
constexpr const char* kTitlePrompt = " Dale klavesou <RETURN>";

void expectTerminalRestored(TmuxSession& session) {
    // Settings that were not recorded read as empty, and two empty strings would compare equal
    // below.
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
    // Rows count from 0, so this is the 23rd line of the screen; the leading blanks of the prompt
    // are compared too.
    EXPECT_EQ(session.rows()[22], kPromptRow);
    session.signalProgram(SIGTERM);
    // SIGTERM is an orderly end with status 0, unlike the signals further down, which show as 128
    // plus their number.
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
    // Taken before the key is sent, so that waitForChange has the old screen to compare with.
    const auto title = session.rows();
    EXPECT_EQ(title[22], kPromptRow);
    EXPECT_EQ(title.size(), 30u);
    session.press("Enter");  // the dialogue goes on
    EXPECT_TRUE(session.waitForChange(title));
}

// The front end's texts follow the program's language.
TEST(TerminalTmux, SmallTerminalNoticeInTheLanguageAsked) {
    TmuxSession session(70, 20, "--lang en");
    ASSERT_TRUE(session.waitForText("Enlarge the terminal to at least 80x25 (now 70x20)"));
    session.press("C-c");
    EXPECT_EQ(session.waitForExit(std::chrono::seconds(5)), 0);
    expectTerminalRestored(session);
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
    // Waiting for the echoed digits makes sure that the break key arrives in the middle of the
    // line input.
    ASSERT_TRUE(session.waitForText(" Primarni napeti ? 23"));
    EXPECT_TRUE(session.cursorVisible());
    session.press("C-c");
    EXPECT_EQ(session.waitForExit(), 0);
    expectTerminalRestored(session);
}

TEST(TerminalTmux, WorkedDesignShowsItsPagesAndMenuFiveRestoresTheTerminal) {
    TmuxSession session(80, 30);
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    // The keys of kWorkedDesign without its last "\raa", so the page with the computed figures
    // stays up to be read; the rest is sent further down.
    session.type("\rn230\ra1\r12\r1\r15\r1.16\r3.5\r");
    ASSERT_TRUE(session.waitForText(" Prumery vodicu :"));
    auto dialogue = session.rows();
    // The search runs over the captured rows by reference and gives an empty string when no row
    // starts that way, so a missing line fails its comparison instead of ending the test.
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
    // The rule character takes several bytes in UTF-8, so the line is built by appending strings;
    // the fill constructor of std::string repeats a single char.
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
    // The frame double on all four sides.
    EXPECT_EQ(page[6], "                ╔════════════════════════════════════════╗");
    EXPECT_EQ(page[7], "                ║                                        ║");
    EXPECT_EQ(page[9], "                ║         Vysledky      -->   1          ║");
    EXPECT_EQ(page[19], "                ╚════════════════════════════════════════╝");
    // The row below the frame must be blank, so nothing of the page before is left there.
    EXPECT_EQ(page[20], "");
    session.type("5");
    EXPECT_EQ(session.waitForExit(), 0);
    expectTerminalRestored(session);
}

TEST(TerminalTmux, RuntimeErrorLineStaysReadableAfterTheTerminalIsRestored) {
    TmuxSession session(80, 30, "--printer /");  // a folder: the report cannot be written
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    session.type(kWorkedDesign);
    // Two returns leave the two winding pages, 2 picks the report from the menu, and the last
    // return answers the prompt to switch the printer on.
    session.type("\r\r2\r");
    EXPECT_EQ(session.waitForExit(), 1);
    // The script keeps the pane open after the program ended, so the message can still be looked
    // for once the status is known.
    EXPECT_TRUE(session.waitForText("Error 57 at pgm-ctr:"));
    expectTerminalRestored(session);
}

TEST(TerminalTmux, SignalsThatEndTheProgramRestoreTheTerminalFirst) {
    for (const int signal : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXFSZ, SIGRTMIN}) {
        SCOPED_TRACE(signal);
        TmuxSession session(80, 30);
        ASSERT_TRUE(session.waitForText(kTitlePrompt));
        session.signalProgram(signal);
        // A shell reports a command killed by a signal as 128 plus the signal's number: SIGQUIT is
        // 3, so 131 is expected. A program that caught the signal and left with status 0 would
        // fail here.
        EXPECT_EQ(session.waitForExit(), 128 + signal);
        expectTerminalRestored(session);
        EXPECT_FALSE(session.alternateScreen());
    }
}

TEST(TerminalTmux, StopGivesTheTerminalBackAndContinuingTakesItAgain) {
    TmuxSession session(80, 30);
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    // Kept to compare after the stop. It has to differ from the shell's settings, or the later
    // checks could not tell the two modes apart.
    const std::string programMode = session.settingsNow();
    EXPECT_NE(programMode, session.settingsBefore());
    session.signalProgram(SIGTSTP);
    const auto stopped = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The signal is handled in the program's own time, so the screen is polled, for at most five
    // seconds.
    while (session.alternateScreen() && std::chrono::steady_clock::now() < stopped) {
    }
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_EQ(session.settingsNow(), session.settingsBefore());
    // What a shell does on "fg": its own mode stays on the terminal until the program sets its.
    session.signalProgram(SIGCONT);
    // The alternate screen was gone while the program was stopped, so finding the prompt again
    // means that the page has been drawn anew.
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    EXPECT_TRUE(session.alternateScreen());
    EXPECT_EQ(session.settingsNow(), programMode);
    // If the terminal still turned control keys into signals, this byte would raise SIGQUIT and
    // the prompt awaited below would not come.
    session.type("\x1c");  // Ctrl+\\: a key to the program, not the quit signal
    session.press("Enter");
    ASSERT_TRUE(session.waitForText(" Vyhovuje     <a/n>            ?"));
    session.press("C-c");
    EXPECT_EQ(session.waitForExit(), 0);
    expectTerminalRestored(session);
}

TEST(TerminalTmux, TerminalWithoutCursorAddressingIsRefused) {
    // The empty string stands for no arguments; TERM is changed for the program alone, while the
    // pane's shell keeps the one tmux gave it.
    TmuxSession session(80, 30, "", "TERM=dumb");
    EXPECT_EQ(session.waitForExit(), 1);
    EXPECT_TRUE(
        session.waitForText("trafo: unknown terminal type; set TERM to the terminal in use"));
    expectTerminalRestored(session);
}

// A printer that takes no byte: a FIFO whose reader never reads, its buffer filled.
class StalledPrinter {
  public:
    StalledPrinter() {
        char folder[] = "/tmp/trafo-stalled-XXXXXX";
        if (mkdtemp(folder) != nullptr) folder_ = folder;
        path_ = folder_ + "/port";
        mkfifo(path_.c_str(), 0600);
        // The reader is opened first: a non-blocking open for writing fails on a FIFO that has no
        // reader. Without O_NONBLOCK this open would itself wait for a writer.
        reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // Whole blocks go in until one is refused, then single bytes fill what is left, so not
        // even one byte fits afterwards. With Linux's usual pipe of 65536 bytes that takes 16
        // blocks.
        const std::string block(4096, 'f');
        while (write(writer, block.data(), block.size()) > 0) {
        }
        while (write(writer, block.data(), 1) > 0) {
        }
        // The bytes stay in the FIFO as long as the reader is open, so it remains full for the
        // program's own writes.
        close(writer);
    }
    ~StalledPrinter() {
        // The reader stays open until here because a writer without any reader would get a broken
        // pipe error at once instead of stalling.
        close(reader_);
        std::filesystem::remove_all(folder_);
    }
    const std::string& path() const { return path_; }

  private:
    std::string folder_;
    std::string path_;
    int reader_ = -1;
};

// The report waits for the device for 30 s a byte; the end comes long before.
void expectStalledReportEndsOn(const std::function<void(TmuxSession&)>& stop) {
    // Declared before the session and so destroyed after it: the FIFO outlives the program that
    // writes to it.
    StalledPrinter printer;
    TmuxSession session(80, 30, "--printer " + printer.path());
    ASSERT_TRUE(session.waitForText(kTitlePrompt));
    session.type(kWorkedDesign);
    session.type("\r\r2");
    ASSERT_TRUE(session.waitForText("Zapnete tiskarnu !"));
    session.type("\r");
    // Nothing on the screen is awaited for the blocked write, so a short pause lets the report
    // reach it before the stop is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop(session);
    // Five seconds are well under the 30 s wait, so an exit within them comes from the stop and
    // not from the device's own time-out.
    EXPECT_EQ(session.waitForExit(std::chrono::seconds(5)), 1);
    EXPECT_TRUE(session.waitForText("Error 24 at pgm-ctr:"));
    expectTerminalRestored(session);
}

TEST(TerminalTmux, SigtermEndsAReportStalledOnThePrinter) {
    expectStalledReportEndsOn([](TmuxSession& session) { session.signalProgram(SIGTERM); });
}

TEST(TerminalTmux, SecondBreakKeyEndsAReportStalledOnThePrinter) {
    expectStalledReportEndsOn([](TmuxSession& session) {
        session.press("C-c");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The result is an optional, so false means still running; an exit with status 0 would
        // count as true and fail this check.
        EXPECT_FALSE(session.waitForExit(std::chrono::milliseconds(100)));  // the first waits
        session.press("C-c");
    });
}

}  // namespace
}  // namespace trafo
