// The number formats beside the bare library conversion they are built on.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "console/number_format.h"

namespace {

// Values as the design pages show them.
constexpr double kValues[] = {8.629,    1985,    0.17,    33.345, 75.78301, 2944,
                              0.000123, 1.5e-17, 12.3456, 220,    9.3,      1.0 / 3};
constexpr int kCount = sizeof kValues / sizeof kValues[0];

void BM_LibraryConversion(benchmark::State& state) {
    char text[64];
    int i = 0;
    for (auto _ : state) {
        // One digit before the point and 17 after it, 18 significant in all: 220 becomes
        // 2.20000000000000000e+02.
        std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(kValues[i]));
        benchmark::DoNotOptimize(text);
        // Going round the table spreads the time over small, large and fractional values alike;
        // the index returns to 0 after the last one.
        if (++i == kCount) i = 0;
    }
}
BENCHMARK(BM_LibraryConversion);

void BM_FormatPlain(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(trafo::formatPlain(kValues[i]));
        if (++i == kCount) i = 0;
    }
}
BENCHMARK(BM_FormatPlain);

void BM_FormatPicture(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // The picture has three places after the point, so 0.000123 and 1.5e-17 lie below its last
        // place.
        benchmark::DoNotOptimize(trafo::formatPicture("#######.###", kValues[i]));
        if (++i == kCount) i = 0;
    }
}
BENCHMARK(BM_FormatPicture);

}  // namespace
