// The console model: a full text screen written through printText, then scrolled line by line.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "console/console.h"
#include "frontends/headless/headless_frontend.h"

namespace {

std::size_t gAllocations = 0;

}  // namespace

// Kept out of line so that the compiler does not pair an inlined malloc with a delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace trafo;

struct Bench {
    std::atomic<bool> breakFlag{false};
    HeadlessFrontend frontend{{}, LocalTime{}, breakFlag, nullptr};
    Console console{frontend, breakFlag};
};

void BM_FullTextScreen(benchmark::State& state) {
    static Bench bench;
    const std::string line(79, 'x');
    std::size_t allocations = 0;
    for (auto _ : state) {
        bench.console.moveCursor(1, 1);
        const std::size_t before = gAllocations;
        for (int row = 0; row < 25; ++row) {
            bench.console.printText(line);
            bench.console.endLine();  // from row 24 on, every line end scrolls
        }
        allocations += gAllocations - before;
        benchmark::DoNotOptimize(bench.console.screen().text.data());
    }
    state.SetItemsProcessed(state.iterations() * 25 * 79);
    state.counters["allocations/screen"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FullTextScreen);

void BM_ScrollOneLine(benchmark::State& state) {
    static Bench bench;
    bench.console.moveCursor(24, 1);
    for (auto _ : state) {
        bench.console.endLine();
        benchmark::DoNotOptimize(bench.console.screen().text.data());
    }
}
BENCHMARK(BM_ScrollOneLine);

}  // namespace
