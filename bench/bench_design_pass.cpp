// The design pass for one requirement, as `trafo design` runs it (with its floating-point fault
// checks) and bare, with a count of heap allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "console/calculation_step.h"
#include "design/design_pass.h"
#include "design/design_record.h"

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

struct Design {
    DesignRequirement requirement;
    DesignAnswers answers;
};

const Design kWorkedDesign{{230, 1, {{{12, 1}}}}, {15, 1.16, 3.5, true}};
const Design kSevenSecondaries{
    {230, 7, {{{5, 1}, {6, 0.5}, {9, 0.8}, {12, 1}, {15, 0.4}, {24, 0.5}, {48, 0.25}}}},
    {33, 1.1, 2.5, true}};

template <PassOutcome (*pass)(DesignRecord&, const DesignRequirement&, const DesignAnswers&,
                              DesignStep, DesignStep)>
void runPasses(benchmark::State& state, const Design& design) {
    DesignRecord record;
    initialiseRecord(record);
    if (pass(record, design.requirement, design.answers, kDesignSteps.front(), kDesignSteps.back())
            .status != PassStatus::Accepted) {
        state.SkipWithError("the design does not pass");
        return;
    }
    const long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pass(record, design.requirement, design.answers,
                                      kDesignSteps.front(), kDesignSteps.back()));
        benchmark::ClobberMemory();
    }
    state.counters["allocationsPerPass"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["passes"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Every step in its own calculation step, as the dialogue checks them.
PassOutcome stepwiseCheckedPass(DesignRecord& record, const DesignRequirement& requirement,
                                const DesignAnswers& answers, DesignStep, DesignStep) {
    PassOutcome outcome;
    for (const DesignStep step : kDesignSteps) {
        if (!calculationStep(
                [&] { return runDesignStep(step, record, requirement, answers, outcome); })) {
            break;
        }
    }
    return outcome;
}

// As trafo design and the explorer run it.
void BM_WorkedDesignPass(benchmark::State& state) {
    runPasses<runCheckedDesignSteps>(state, kWorkedDesign);
}
void BM_SevenSecondaryPass(benchmark::State& state) {
    runPasses<runCheckedDesignSteps>(state, kSevenSecondaries);
}
// The same steps without looking at the floating-point flags, for comparison.
void BM_WorkedDesignBarePass(benchmark::State& state) {
    runPasses<runDesignSteps>(state, kWorkedDesign);
}
void BM_SevenSecondaryBarePass(benchmark::State& state) {
    runPasses<runDesignSteps>(state, kSevenSecondaries);
}

void BM_WorkedDesignStepwiseCheckedPass(benchmark::State& state) {
    runPasses<stepwiseCheckedPass>(state, kWorkedDesign);
}

BENCHMARK(BM_WorkedDesignPass);
BENCHMARK(BM_WorkedDesignStepwiseCheckedPass);
BENCHMARK(BM_WorkedDesignBarePass);
BENCHMARK(BM_SevenSecondaryPass);
BENCHMARK(BM_SevenSecondaryBarePass);

}  // namespace
}  // namespace trafo
