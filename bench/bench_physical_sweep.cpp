// The explorer's full sweep judged by the physical estimate against the same sweep judged by
// the 1992 one (bench_explore_sweep.cpp has the 1992 sweeps at length). The estimate iterates
// the winding temperature for every accepted design, at rated and at high mains; the sweep
// with it should stay within 3 times the 1992 one: the counter "ratio" says by how much it does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "explore/candidate_sweep.h"

namespace trafo {
namespace {

// Every core, B 0.50..1.25 step 0.01, J 1.0..5.0 step 0.1: 124,640 candidates.
SweepSpace workedFull() {
    SweepSpace space;
    space.requirement.primaryVoltage = 230;
    space.requirement.secondaryCount = 1;
    space.requirement.secondaries[0] = {12, 1};
    for (int core = 1; core <= 40; ++core) space.cores.push_back(core);
    space.fluxDensity = defaultFluxDensities();
    space.currentDensity = DecimalRange{10, 50, 1, 1};
    return space;
}

SweepSpace physical(SweepSpace space) {
    EstimateSettings settings;
    settings.steel = {2.30, 5.30};  // M530-50A
    settings.steelGrade = "M530-50A";
    settings.steelSource = "default";
    space.physical = settings;
    return space;
}

int threadsOf(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    return threads > 0 ? threads
                       : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void runSweeps(benchmark::State& state, const SweepSpace& space) {
    const int threads = threadsOf(state);
    std::int64_t candidates = 0;
    std::int64_t accepted = 0;
    for (auto _ : state) {
        const SweepResult result = sweepCandidates(space, threads);
        candidates += result.candidates;
        accepted = static_cast<std::int64_t>(result.accepted.size());
        benchmark::DoNotOptimize(&result.accepted);
    }
    state.counters["candidates"] =
        benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
    state.counters["accepted"] = static_cast<double>(accepted);
}

void BM_Full1992Sweep(benchmark::State& state) {
    runSweeps(state, workedFull());
}
void BM_FullPhysicalSweep(benchmark::State& state) {
    runSweeps(state, physical(workedFull()));
}

// Both sweeps in turn in each iteration; "ratio" is the physical one's time over the 1992 one's.
void BM_PhysicalOver1992(benchmark::State& state) {
    const SweepSpace plain = workedFull();
    const SweepSpace judged = physical(plain);
    const int threads = threadsOf(state);
    std::chrono::duration<double> plainTime{0};
    std::chrono::duration<double> judgedTime{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const SweepResult a = sweepCandidates(plain, threads);
        const auto middle = std::chrono::steady_clock::now();
        const SweepResult b = sweepCandidates(judged, threads);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(&a.accepted);
        benchmark::DoNotOptimize(&b.accepted);
        plainTime += middle - start;
        judgedTime += end - middle;
    }
    state.counters["ratio"] = judgedTime.count() / plainTime.count();
}

BENCHMARK(BM_Full1992Sweep)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPhysicalSweep)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicalOver1992)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trafo
