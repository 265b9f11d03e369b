// PNG files of rendered screens read back pixel for pixel.
#include "frontends/window/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frontends/window/console_glyphs.h"
#include "png_reader.h"

namespace trafo {
namespace {

// Sends a screen through the PNG writer and readPng, and expects the same pixels as renderScreen
// gives directly, in both screen modes. A path in a missing folder must throw.
TEST(PngWriter, WritesTheRenderedScreen) {
    const GlyphTable glyphs = loadConsoleGlyphs();
    for (const ScreenMode mode : {ScreenMode::TextScreen, ScreenMode::GraphicsPage}) {
        auto screen = std::make_unique<Screen>();
        screen->mode = mode;
        screen->textAt(1, 1) = TextCell{'W', 0x4F};
        // A diagonal in cycling colours: x = 0 lands on y = 479, x = 479 on y = 0, and x = 480
        // starts again at 479.
        for (int x = 0; x < 640; ++x) screen->pixel(x, 479 - x % 480) = x % 16;
        const auto path = std::filesystem::temp_directory_path() /
                          ("trafo_window_screen_" + std::to_string(getpid()) + ".png");
        writeScreenPng(*screen, glyphs, path.string());
        const RgbImage read = test::readPng(path.string());
        const RgbImage expected = renderScreen(*screen, glyphs);
        EXPECT_EQ(read.width, 640);
        // Text screens are 25 rows of 16 lines, 400 in all; the graphics page has 480.
        EXPECT_EQ(read.height, mode == ScreenMode::TextScreen ? 400 : 480);
        EXPECT_TRUE(read.rgb == expected.rgb);
        std::filesystem::remove(path);
    }
}

TEST(PngWriter, UnwritablePathIsAnError) {
    EXPECT_THROW(writePng(RgbImage(8, 8), "/nonexistent/dir/x.png"), std::runtime_error);
}

}  // namespace
}  // namespace trafo
