// Parsing key scripts: the time grows with the script's length alone, whether its named keys
// stand one a line or all on one line.
#include <benchmark/benchmark.h>

#include <string>

#include "frontends/headless/key_script.h"

namespace {

std::string script(int keys, const char* between) {
    std::string text;
    for (int i = 0; i < keys; ++i) text += std::string("<Enter>") + between;
    return text;
}

void BM_NamedKeysOnOneLine(benchmark::State& state) {
    const std::string text = script(static_cast<int>(state.range(0)), "");
    for (auto _ : state) benchmark::DoNotOptimize(trafo::parseKeyScript(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NamedKeysOnOneLine)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_NamedKeysOneALine(benchmark::State& state) {
    const std::string text = script(static_cast<int>(state.range(0)), "\n");
    for (auto _ : state) benchmark::DoNotOptimize(trafo::parseKeyScript(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NamedKeysOneALine)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
