// The beep's samples: a square wave of the asked frequency and length.
#include "frontends/window/beep_wave.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trafo {
namespace {

constexpr double kBeepHertz = 1193182.0 / 1492;            // 799.7 Hz
constexpr double kBeepSeconds = 144 / (1193182.0 / 2048);  // 0.247 s

TEST(BeepWave, FrequencyAndLengthOnTheBuffer) {
    for (const int rate : {22050, 44100, 48000}) {
        const auto samples = squareWave(kBeepHertz, kBeepSeconds, rate, 6000);
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(kBeepSeconds * rate)))
            << rate;
        EXPECT_NEAR(samples.size() / static_cast<double>(rate), 0.247, 0.0005) << rate;

        // Rising edges: from the first to the last, whole periods.
        std::vector<std::size_t> rises;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            ASSERT_TRUE(samples[i] == 6000 || samples[i] == -6000) << i;
            if (samples[i - 1] < 0 && samples[i] > 0) rises.push_back(i);
        }
        ASSERT_GT(rises.size(), 190u) << rate;
        const double period =
            static_cast<double>(rises.back() - rises.front()) / (rises.size() - 1);
        EXPECT_NEAR(rate / period, 799.7, 0.5) << rate;

        // Square: as many high as low samples, give or take one half period's rounding.
        const auto high = std::count(samples.begin(), samples.end(), 6000);
        EXPECT_NEAR(static_cast<double>(high) / samples.size(), 0.5, 0.01) << rate;
    }
}

TEST(BeepWave, StartsHighAndGivesNothingForNoTime) {
    EXPECT_EQ(squareWave(800, 0.01, 8000, 100).front(), 100);
    EXPECT_TRUE(squareWave(800, 0, 8000, 100).empty());
    EXPECT_TRUE(squareWave(800, -1, 8000, 100).empty());
}

}  // namespace
}  // namespace trafo
