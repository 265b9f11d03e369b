// The explorer's candidate sweep: the default space of the worked requirement and of a
// seven-secondary one, and the full space of the worked requirement, on 1 to 8 threads and on
// all (argument 0), in candidates per second, with a count of heap allocations per candidate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "explore/candidate_sweep.h"
#include "explore/ranking.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace trafo {
namespace {

SweepSpace workedDefault() {
    SweepSpace space;
    space.requirement.primaryVoltage = 230;
    space.requirement.secondaryCount = 1;
    space.requirement.secondaries[0] = {12, 1};
    space.cores = defaultCores(12);
    space.fluxDensity = defaultFluxDensities();
    return space;
}

SweepSpace sevenSecondaryDefault() {
    SweepSpace space;
    space.requirement.primaryVoltage = 230;
    space.requirement.secondaryCount = 7;
    space.requirement.secondaries = {
        {{5, 1}, {6, 0.5}, {9, 0.8}, {12, 1}, {15, 0.4}, {24, 0.5}, {48, 0.25}}};
    space.cores = defaultCores(57.2);  // the secondary power
    space.fluxDensity = defaultFluxDensities();
    return space;
}

// Every core, B 0.50..1.25 step 0.01, J 1.0..5.0 step 0.1: 124,640 candidates.
SweepSpace workedFull() {
    SweepSpace space = workedDefault();
    space.cores.clear();
    for (int core = 1; core <= 40; ++core) space.cores.push_back(core);
    space.currentDensity = DecimalRange{10, 50, 1, 1};
    return space;
}

void runSweeps(benchmark::State& state, const SweepSpace& space) {
    // 0: every core of the machine, as `trafo explore` runs by default.
    int threads = static_cast<int>(state.range(0));
    if (threads == 0) {
        threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
        state.SetLabel("all " + std::to_string(threads) + " threads");
    }
    std::int64_t candidates = 0;
    std::int64_t accepted = 0;
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        const SweepResult result = sweepCandidates(space, threads);
        allocated += allocations.load() - before;
        candidates += result.candidates;
        accepted = static_cast<std::int64_t>(result.accepted.size());
        benchmark::DoNotOptimize(&result.accepted);
    }
    state.counters["candidates"] =
        benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
    state.counters["accepted"] = static_cast<double>(accepted);
    state.counters["allocationsPerCandidate"] =
        static_cast<double>(allocated) / static_cast<double>(candidates);
}

void BM_WorkedDefaultSweep(benchmark::State& state) {
    runSweeps(state, workedDefault());
}
void BM_SevenSecondaryDefaultSweep(benchmark::State& state) {
    runSweeps(state, sevenSecondaryDefault());
}
void BM_WorkedFullSpace(benchmark::State& state) {
    runSweeps(state, workedFull());
}

// The full space swept and ranked into the explorer's default answer: a row per core by mass
// within the insulation's rise.
void BM_WorkedFullSpaceAnswer(benchmark::State& state) {
    const SweepSpace space = workedFull();
    DesignFilters filters;
    filters.insulationRise = 60;
    std::size_t rows = 0;
    for (auto _ : state) {
        SweepResult result = sweepCandidates(space, static_cast<int>(state.range(0)));
        const Ranking ranking =
            rankDesigns(result.accepted, filters, SortKey::Mass, false, AnswerRows::PerCore);
        rows = ranking.rows.size();
        benchmark::DoNotOptimize(&ranking);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The same answer with only its first row kept as the sweep goes (`--top 1`).
void BM_WorkedFullSpaceShownAnswer(benchmark::State& state) {
    const SweepSpace space = workedFull();
    ShownDesignsPlan plan;
    plan.filters.insulationRise = 60;
    plan.key = SortKey::Mass;
    plan.rows = AnswerRows::PerCore;
    plan.shownRows = 1;
    plan.cores = space.cores;
    std::size_t rows = 0;
    for (auto _ : state) {
        SweepResult result =
            sweepCandidates(space, static_cast<int>(state.range(0)), {}, nullptr, &plan);
        const Ranking ranking = result.shown->rank(result.accepted);
        rows = ranking.rowCount;
        benchmark::DoNotOptimize(&ranking);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_WorkedDefaultSweep)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SevenSecondaryDefaultSweep)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkedFullSpaceAnswer)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkedFullSpaceShownAnswer)
    ->Arg(1)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkedFullSpace)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trafo
