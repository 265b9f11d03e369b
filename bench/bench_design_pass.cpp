// One full design pass, beginCoreDesign to evaluatePerformance, with a count of heap allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "design/magnetic_design.h"
#include "design/performance.h"
#include "design/secondary_power.h"
#include "design/winding_build.h"
#include "design/wire_catalogue.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Kept out of line so that the compiler does not pair an inlined malloc with a delete.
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

struct Requirements {
    double primaryVoltage;
    int secondaries;
    double voltages[7];
    double currents[7];
    int core;
    double fluxDensity;
    double currentDensity;
};

constexpr Requirements kWorkedDesign{230, 1, {12}, {1}, 15, 1.16, 3.5};
constexpr Requirements kSevenSecondaries{
    230, 7, {5, 6, 9, 12, 15, 24, 48}, {1, 0.5, 0.8, 1, 0.4, 0.5, 0.25}, 33, 1.1, 2.5};

DesignRecord prepared(const Requirements& requirements, const CoreCatalogue& catalogue) {
    DesignRecord record;
    initialiseRecord(record);
    record.windings[0].voltage = requirements.primaryVoltage;
    record.secondaryCount = requirements.secondaries;
    for (int k = 1; k <= requirements.secondaries; ++k) {
        record.windings[k].voltage = requirements.voltages[k - 1];
        record.windings[k].current = requirements.currents[k - 1];
    }
    computeSecondaryPower(record);
    selectCore(record, catalogue, requirements.core);
    return record;
}

bool designPass(DesignRecord& record, const Requirements& requirements) {
    beginCoreDesign(record);
    if (!isFluxDensityAccepted(record, requirements.fluxDensity)) return false;
    computeTurns(record);
    if (!isCurrentDensityAccepted(record, requirements.currentDensity)) return false;
    computePrimaryCurrent(record);
    if (!selectWires(record).complete) return false;
    computeLayers(record);
    if (!checkWindow(record)) return false;
    computeHeightReserve(record);
    evaluatePerformance(record);
    return true;
}

void runPasses(benchmark::State& state, const Requirements& requirements) {
    CoreCatalogue catalogue;
    loadCoreCatalogue(catalogue);
    DesignRecord record = prepared(requirements, catalogue);
    if (!designPass(record, requirements)) {
        state.SkipWithError("the design does not pass");
        return;
    }
    const long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(designPass(record, requirements));
        benchmark::ClobberMemory();
    }
    state.counters["allocationsPerPass"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["passes"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WorkedDesignPass(benchmark::State& state) {
    runPasses(state, kWorkedDesign);
}
void BM_SevenSecondaryPass(benchmark::State& state) {
    runPasses(state, kSevenSecondaries);
}

BENCHMARK(BM_WorkedDesignPass);
BENCHMARK(BM_SevenSecondaryPass);

}  // namespace
}  // namespace trafo
