// DC outputs in the explorer: a one-shot full sweep with one DC output (12 V 1 A, bridge,
// capacitor input) against the same sweep with its AC winding typed by hand (the winding the
// ratios give, 10.72 V 1.8 A), in pairs (bound: 2x; the counter "ratio" is the sum of the DC
// runs over the sum of the AC ones); and one DC output designed with its simulation and
// corrections against one plain design pass (bound: 100 passes; the counter "passes").
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/explore_run.h"
#include "dc_design/dc_output_design.h"
#include "design/design_pass.h"
#include "design/design_record.h"

namespace trafo {
namespace {

ExploreTexts sweepTexts(bool dc) {
    ExploreTexts texts;
    texts.primary = "230";
    if (dc) {
        texts.dcOutputs = {"12,1"};
    } else {
        texts.secondaries = {"10.72,1.8"};
    }
    texts.threads = "1";
    return texts;
}

double secondsOf(const ExploreTexts& texts) {
    const auto start = std::chrono::steady_clock::now();
    const std::string answer = runExplore(texts, ExploreFormat::Json);
    benchmark::DoNotOptimize(answer.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DcSweepAgainstTypedWinding(benchmark::State& state) {
    const ExploreTexts dc = sweepTexts(true);
    const ExploreTexts ac = sweepTexts(false);
    double dcSeconds = 0;
    double acSeconds = 0;
    for (auto _ : state) {
        acSeconds += secondsOf(ac);
        dcSeconds += secondsOf(dc);
    }
    state.counters["ratio"] = dcSeconds / acSeconds;
}

BENCHMARK(BM_DcSweepAgainstTypedWinding)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DcDesignInPasses(benchmark::State& state) {
    DesignRequirement requirement;
    requirement.primaryVoltage = 230;
    DcRequirement dc;
    dc.outputs = {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}};
    const DesignAnswers answers{25, 1.1, 3, true};
    std::vector<DcOutputDesign> byRatio;
    const DesignRequirement plain = withDcWindings(requirement, dc, 50, byRatio);
    constexpr int kPasses = 2000;
    double dcSeconds = 0;
    double passSeconds = 0;
    for (auto _ : state) {
        DesignRecord record;
        auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kPasses; ++k) {
            initialiseRecord(record);
            benchmark::DoNotOptimize(runDesignPass(record, plain, answers));
        }
        passSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        initialiseRecord(record);
        const DcDesign design = designWithDcOutputs(record, requirement, answers, dc);
        benchmark::DoNotOptimize(design.outputs.data());
        dcSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["passes"] = dcSeconds / (passSeconds / kPasses);
}

BENCHMARK(BM_DcDesignInPasses)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace trafo
