// The real program in a window on a private X server: `trafo --window` shows the title page,
// takes keys typed on the X keyboard, shows the worked design's results page and ends on
// menu choice "5". What the window shows is read back from the X server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "x_window_capture.h"
#include "xvfb_server.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr Rgb kTitleBlue{0x00, 0x00, 0xAA};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kYellow{0xFF, 0xFF, 0x55};

struct Rule {
    int x1, y1, x2, y2;
};

// The rules of the worked design's results page.
constexpr Rule kResultRules[] = {
    {33, 6, 596, 6},     {33, 200, 596, 200}, {33, 6, 33, 200},     {596, 6, 596, 200},
    {33, 230, 596, 230}, {33, 308, 596, 308}, {33, 230, 33, 308},   {596, 230, 596, 308},
    {33, 265, 596, 265}, {65, 265, 65, 308},  {260, 230, 260, 308}, {405, 230, 405, 308},
};

bool isTitlePage(const RgbImage& shot) {
    // Row 2 of the title block is blue up to column 78; columns 79 and 80 stay black.
    return shot.height == 400 && shot.at(4, 20) == kTitleBlue && shot.at(620, 20) == kTitleBlue &&
           shot.at(636, 20) == kBlack;
}

bool isResultsPage(const RgbImage& shot) {
    if (shot.height != 480) return false;
    for (const Rule& r : kResultRules) {
        for (int x = r.x1; x <= r.x2; ++x) {
            for (int y = r.y1; y <= r.y2; ++y) {
                if (shot.at(x, y) != kWhite) return false;
            }
        }
    }
    return true;
}

bool hasColourInCells(const RgbImage& shot, int row, int column, int cells, Rgb colour) {
    for (int y = (row - 1) * 16; y < row * 16; ++y) {
        for (int x = (column - 1) * 8; x < (column - 1 + cells) * 8; ++x) {
            if (shot.at(x, y) == colour) return true;
        }
    }
    return false;
}

class WindowProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("trafo_window_program_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The sanitized program: D-Bus keeps an allocation to the end; software rendering
        // keeps Mesa's driver, unloaded at the end, out of the leak check.
        std::ofstream(folder / "lsan.supp") << "leak:libdbus-1.so\n";
    }
    void TearDown() override {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (HasFailure()) {
            std::ifstream log(folder / "stderr.log");
            std::cerr << "trafo's stderr:\n" << log.rdbuf();
        } else {
            fs::remove_all(folder);
        }
    }

    void start() {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("DISPLAY", server.display().c_str(), 1);
            setenv("TRAFO_PRINTER", (folder / "printer.prn").c_str(), 1);
            setenv("SDL_RENDER_DRIVER", "software", 1);
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
            setenv("LSAN_OPTIONS", ("suppressions=" + (folder / "lsan.supp").string()).c_str(), 1);
            if (!std::freopen((folder / "stderr.log").c_str(), "w", stderr)) _exit(126);
            execl(TRAFO_BINARY, TRAFO_BINARY, "--window", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Runs xdotool on the private display; the window gets the keyboard focus first.
    void xdotool(const std::string& arguments) {
        const std::string display = "DISPLAY=" + server.display() + " timeout 20 xdotool ";
        if (!focused) {
            ASSERT_EQ(std::system(
                          (display + "search --sync --name '^trafo$' windowfocus --sync").c_str()),
                      0)
                << "no trafo window to focus (is xdotool installed?)";
            focused = true;
        }
        ASSERT_EQ(std::system((display + arguments).c_str()), 0) << "xdotool " << arguments;
    }
    void type(const std::string& text) { xdotool("type --delay 20 '" + text + "'"); }
    void enter() { xdotool("key Return"); }

    // Waits until the window shows a page that `wanted` accepts: a text screen's 400 rows or
    // the graphics page's 480.
    std::optional<RgbImage> waitForShot(const std::function<bool(const RgbImage&)>& wanted) {
        test::XWindowCapture capture(server.display());
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const std::optional<RgbImage> window = capture.capture("trafo")) {
                for (const int height : {400, 480}) {
                    RgbImage shot = test::pageInWindow(*window, height);
                    if (wanted(shot)) return shot;
                }
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    std::optional<int> waitForExit() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return -WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    test::XvfbServer server;
    fs::path folder;
    pid_t child = -1;
    bool focused = false;
};

TEST_F(WindowProgram, WorkedDesignFromTitlePageToTheEnd) {
    start();
    ASSERT_TRUE(waitForShot(isTitlePage)) << "no title page with its blue block";

    enter();
    type("n230");
    enter();
    enter();
    for (const char* answer : {"1", "12", "1", "15", "1.16", "3.5"}) {
        type(answer);
        enter();
    }
    for (int i = 0; i < 4; ++i) enter();

    const auto results = waitForShot(isResultsPage);
    ASSERT_TRUE(results) << "no results page with white rules";
    // "2.600" of the loss number in yellow, its label in light cyan.
    EXPECT_TRUE(hasColourInCells(*results, 3, 36, 11, kYellow));
    EXPECT_TRUE(hasColourInCells(*results, 3, 12, 14, Rgb{0x55, 0xFF, 0xFF}));

    enter();
    type("5");
    const auto status = waitForExit();
    ASSERT_TRUE(status) << "trafo did not end on menu choice 5";
    EXPECT_EQ(*status, 0);

    // Without a sound device (as on a build machine), one line says so and nothing else of the
    // sound libraries shows.
    std::ifstream log(folder / "stderr.log");
    int soundLines = 0;
    for (std::string line; std::getline(log, line);) {
        EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
        if (line.find("sound") != std::string::npos) {
            EXPECT_EQ(line, "trafo: no sound device: the beep is silent");
            ++soundLines;
        }
    }
    EXPECT_LE(soundLines, 1);
}

// Destroyed by another client, or its connection cut as a window manager's kill does: the
// program ends as on the break key, without the X library's report.
class WindowClosedFromOutside : public WindowProgram,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowClosedFromOutside, EndsLikeTheBreakKeyQuietly) {
    start();
    ASSERT_TRUE(waitForShot(isTitlePage)) << "no title page";
    xdotool(std::string("search --sync --name '^trafo$' ") + GetParam());
    const auto status = waitForExit();
    ASSERT_TRUE(status) << "trafo did not end";
    EXPECT_EQ(*status, 0);
    std::ifstream log(folder / "stderr.log");
    const std::string written(std::istreambuf_iterator<char>(log), {});
    EXPECT_EQ(written.find("X Error"), std::string::npos) << written;
    EXPECT_EQ(written.find("X connection"), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowClosedFromOutside,
                         ::testing::Values("windowclose", "windowkill"));

}  // namespace
}  // namespace trafo
