// The window front end on a private X server: what it shows, read back from the X server, the
// keys and the break key from SDL events, and the blink timing.
#include "frontends/window/window_frontend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "x_window_capture.h"
#include "xvfb_server.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

// Runs the SDL window front end inside the test process and compares what the X server holds with
// what renderScreen computes for the same Screen. Input goes the other way: SDL events are pushed
// into the process's own queue, and waitKey or pause takes them from there. The fixture's X server
// is up before SetUp sets the environment, and the front end is built last because SDL reads those
// variables when it starts. The break flag is shared between the test and the front end.
TEST(BlinkTiming, AboutOnePointNineChangesASecondCursorTwiceAsFast) {
    int blinkChanges = 0;
    int cursorChanges = 0;
    BlinkPhase last = blinkPhaseAt(std::chrono::milliseconds(0));
    EXPECT_TRUE(last.blinkShown);
    EXPECT_TRUE(last.cursorShown);
    for (int ms = 1; ms <= 10000; ++ms) {
        const BlinkPhase now = blinkPhaseAt(std::chrono::milliseconds(ms));
        blinkChanges += now.blinkShown != last.blinkShown;
        cursorChanges += now.cursorShown != last.cursorShown;
        last = now;
    }
    EXPECT_EQ(blinkChanges, 19);
    EXPECT_EQ(cursorChanges, 38);
}

TEST(WindowFrontendWithoutDisplay, SaysThatItNeedsOne) {
    // Both variables must go, since either could lead SDL to a desktop's display. This changes the
    // whole test process, so the fixture sets DISPLAY again for each of its tests.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::atomic<bool> breakFlag{false};
    try {
        WindowFrontend frontend(breakFlag);
        FAIL() << "a window without a display";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("display"), std::string::npos) << e.what();
    }
}

class WindowOnXvfb : public ::testing::Test {
  protected:
    explicit WindowOnXvfb(const char* screen = "1024x768x24") : server(screen) {}

    void SetUp() override {
        setenv("DISPLAY", server.display().c_str(), 1);
        // Mesa's GL driver, unloaded at the end, would leave allocations the leak checker
        // cannot tell from ours.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        // The process id keeps test programs running side by side out of each other's folder.
        scratch = fs::temp_directory_path() / ("trafo_window_test_" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        frontend = std::make_unique<WindowFrontend>(breakFlag);
    }
    void TearDown() override {
        // The window closes while its X server still runs, because the server is a member and
        // outlives TearDown.
        frontend.reset();
        fs::remove_all(scratch);
    }

    // The window as the X server has it.
    RgbImage shownWindow() {
        // Each call opens a fresh connection and reads the window anew, so an image taken earlier
        // does not change with a later present.
        const std::optional<RgbImage> shown =
            test::XWindowCapture(server.display()).capture("trafo");
        if (!shown) throw std::runtime_error("no trafo window on the X server");
        return *shown;
    }

    static void push(const SDL_Event& event) {
        SDL_Event copy = event;
        // SDL_PushEvent returns 1 only when the event was queued; 0 means it was filtered out. A
        // failed ASSERT leaves this helper but not the calling test.
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    static void pushKeyDown(SDL_Keycode sym, std::uint16_t mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
    }
    static void pushText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        push(e);
    }

    // Members are destroyed in reverse order: the front end goes before the flag it writes to, and
    // the server last.
    test::XvfbServer server;
    fs::path scratch;
    std::atomic<bool> breakFlag{false};
    std::unique_ptr<WindowFrontend> frontend;
};

TEST_F(WindowOnXvfb, ShowsTheScreensPixelForPixel) {
    auto text = std::make_unique<Screen>();
    for (int column = 1; column <= 80; ++column) {
        text->textAt(1, column) = TextCell{static_cast<std::uint8_t>('A' + column % 26), 0x1F};
    }
    frontend->present(*text);
    const RgbImage firstWindow = shownWindow();
    auto page = std::make_unique<Screen>();
    page->mode = ScreenMode::GraphicsPage;
    for (int x = 0; x < 640; ++x) page->pixel(x, 100) = 15;
    // The column is drawn after the row, so their crossing at (320, 100) ends as colour 100 % 16 =
    // 4, not 15.
    for (int y = 0; y < 480; ++y) page->pixel(320, y) = static_cast<std::uint8_t>(y % 16);
    frontend->present(*page);
    const RgbImage secondWindow = shownWindow();
    frontend->present(*page);  // unchanged: shown the same

    // The text screen's 400 rows stand in the middle of the window, black above and below.
    const RgbImage first = test::pageInWindow(firstWindow, 400);
    EXPECT_TRUE(first.rgb == renderScreen(*text, frontend->glyphs()).rgb);
    EXPECT_EQ(first.at(0, 0), (Rgb{0x00, 0x00, 0xAA}));
    // A 480-row window leaves 80 rows over, 40 on each side: row 39 is still black, 40 to 439 hold
    // the text, and 440 is black again.
    ASSERT_EQ(firstWindow.height, 480);
    EXPECT_EQ(firstWindow.at(0, 39), (Rgb{0, 0, 0}));
    EXPECT_EQ(firstWindow.at(0, 40), (Rgb{0x00, 0x00, 0xAA}));
    EXPECT_EQ(firstWindow.at(0, 440), (Rgb{0, 0, 0}));
    const RgbImage second = test::pageInWindow(secondWindow, 480);
    EXPECT_TRUE(second.rgb == renderScreen(*page, frontend->glyphs()).rgb);
    EXPECT_TRUE(test::pageInWindow(shownWindow(), 480).rgb == second.rgb);
}

// On a display of 1920x1200 the page is scaled by 2, each pixel a sharp 2x2 block.
class ScaledWindowOnXvfb : public WindowOnXvfb {
  protected:
    ScaledWindowOnXvfb() : WindowOnXvfb("1920x1200x24") {}
};

TEST_F(ScaledWindowOnXvfb, ShowsEachPixelAsASharpBlock) {
    auto page = std::make_unique<Screen>();
    page->mode = ScreenMode::GraphicsPage;
    for (int x = 0; x < 640; ++x) {
        // Neighbours across and down differ in the lowest bit of x ^ y, so they never share a
        // colour and any smoothing between them would show.
        for (int y = 0; y < 480; ++y) page->pixel(x, y) = static_cast<std::uint8_t>((x ^ y) & 15);
    }
    frontend->present(*page);
    SDL_Window* window = nullptr;
    // An id without a window gives null, so the loop stops at the first id that has one.
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Twice 640x480 is 1280x960; three times would need 1440 rows, more than the display's 1200.
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    const RgbImage drawn = shownWindow();
    ASSERT_EQ(drawn.width, 1280);
    // At scale 2 this samples only the lower right pixel of each block, so the loop below is what
    // checks the other three.
    const RgbImage shown = test::pageInWindow(drawn, 480);
    EXPECT_TRUE(shown.rgb == renderScreen(*page, frontend->glyphs()).rgb);
    // Sharp: every pixel of each 2x2 block is the page's pixel.
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) {
            if (drawn.at(x, y) != shown.at(x / 2, y / 2)) {
                ADD_FAILURE() << "the block of page pixel " << x / 2 << "," << y / 2
                              << " is blurred";
                return;
            }
        }
    }
}

TEST_F(WindowOnXvfb, KeysArriveInTheOrderTyped) {
    pushKeyDown(SDLK_a);  // its character comes with the text event
    pushText("a");
    pushKeyDown(SDLK_RETURN);
    pushKeyDown(SDLK_LEFT);
    pushKeyDown(SDLK_F1);
    pushText("\xC3\xA9");
    pushKeyDown(SDLK_ESCAPE);
    // A braced list is evaluated from left to right, which ties keys[0] to the first key taken.
    // Seven events give six keys, as the key press of "a" yields none.
    const Key keys[] = {frontend->waitKey().value(), frontend->waitKey().value(),
                        frontend->waitKey().value(), frontend->waitKey().value(),
                        frontend->waitKey().value(), frontend->waitKey().value()};
    EXPECT_EQ(keys[0].character, 'a');
    EXPECT_EQ(keys[1].character, 13);
    EXPECT_EQ(keys[2].kind, Key::Kind::LeftArrow);
    EXPECT_EQ(keys[3].kind, Key::Kind::NoCharacter);
    EXPECT_EQ(keys[4].kind, Key::Kind::NoCharacter);
    EXPECT_EQ(keys[5].character, 27);
    EXPECT_FALSE(breakFlag.load());
}

TEST_F(WindowOnXvfb, TypedAheadKeysCanBeDiscarded) {
    pushText("12");
    // One text event carries both characters, and neither may be left to come before the 3.
    frontend->discardTypedAhead();
    pushText("3");
    EXPECT_EQ(frontend->waitKey().value().character, '3');
}

TEST_F(WindowOnXvfb, CtrlCIsTheBreakKey) {
    pushText("7");
    pushKeyDown(SDLK_c, KMOD_LCTRL);
    frontend->pause(0.01);  // the events are taken while the program pauses
    EXPECT_TRUE(breakFlag.load());
    // The 7 typed before the break is not handed out either.
    EXPECT_FALSE(frontend->waitKey()) << "the break flag ends the wait without a key";
}

TEST_F(WindowOnXvfb, ClosingTheWindowIsTheBreakKey) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(frontend->waitKey()) << "the break flag ends the wait without a key";
    EXPECT_TRUE(breakFlag.load());
}

// SDL's disk driver stands for the sound device: it writes what would be played to a file.
TEST_F(WindowOnXvfb, BeepPlaysTheSquareWave) {
    // The audio driver is chosen when SDL starts its sound, so the front end is rebuilt after the
    // variables are set.
    frontend.reset();
    const fs::path sound = scratch / "sound.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
    frontend = std::make_unique<WindowFrontend>(breakFlag);
    frontend->tone(1193182.0 / 1492, 0.247);
    frontend->finishTone();
    // The file is read only after the front end is gone and the driver has closed it.
    frontend.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream file(sound, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    const auto first = std::find_if(samples.begin(), samples.end(), [](auto v) { return v != 0; });
    ASSERT_NE(first, samples.end()) << "no tone in " << samples.size() << " samples";
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](auto v) { return v != 0; });
    // Counts from the first to the last nonzero sample, both included, without the silence around
    // them. About 10893 samples at 44100 a second make 0.247 s.
    const auto length = static_cast<double>(samples.rend() - last - (first - samples.begin()));
    EXPECT_NEAR(length / 44100, 0.247, 0.001);
    int rises = 0;
    // A square wave goes from negative to positive once a period, about 197.5 times in 0.247 s.
    // The tolerance of 8 Hz accepts 196 to 199 rises.
    for (auto i = first + 1; i < last.base(); ++i) rises += *(i - 1) < 0 && *i > 0;
    EXPECT_NEAR(rises / 0.247, 799.7, 8);
}

TEST_F(WindowOnXvfb, ClockGivesLocalTimeWithHundredths) {
    const LocalTime t = frontend->now();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(t.year, local.tm_year + 1900);
    EXPECT_EQ(t.month, local.tm_mon + 1);
    EXPECT_GE(t.hundredths, 0);
    EXPECT_LE(t.hundredths, 99);
}

}  // namespace
}  // namespace trafo
