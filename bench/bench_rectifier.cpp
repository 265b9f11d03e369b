// One simulation of a DC output's rectifier against one design pass, timed in the same run and
// given as their ratio (simulationPerPass; the explorer can afford at most 100); and one
// correction of the AC winding, which simulates a few times, against the pass likewise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "design/design_pass.h"
#include "design/design_record.h"
#include "rectifier/rectifier.h"

namespace trafo {
namespace {

// The worked requirement of the design pass's own benchmark.
const DesignRequirement kRequirement{230, 1, {{{12, 1}}}};
const DesignAnswers kAnswers{15, 1.16, 3.5, true};

constexpr int kBatch = 32;
constexpr double kDiodeDrop = 0.7;

using Clock = std::chrono::steady_clock;

// The worked design's 12 V winding feeding a bridge of what the ratio gives it (12 V rms is about
// 0.8 (U + two drops) at 1.8 times the DC current), or a soft winding of `resistanceFactor` times
// its resistance behind a half wave and a capacitor `capacitorFactor` times as large.
template <typename Work>
void againstPass(benchmark::State& state, RectifierKind kind, double resistanceFactor,
                 double capacitorFactor, const std::string& name, Work work) {
    DesignRecord record;
    initialiseRecord(record);
    if (runDesignSteps(record, kRequirement, kAnswers, kDesignSteps.front(), kDesignSteps.back())
            .status != PassStatus::Accepted) {
        state.SkipWithError("the design does not pass");
        return;
    }
    const Winding& winding = record.windings[1];
    const DcOutput out{12 / 0.8 - 2 * kDiodeDrop, 1 / 1.8, kind, RectifierFilter::Capacitor};
    const RectifierSource source{winding.noLoadVoltage,
                                 resistanceFactor * winding.operatingResistance,
                                 record.mainsFrequency};
    const double capacitance = capacitorFactor * capacitorForRipple(out, record.mainsFrequency, 10);
    if (!simulateRectifier(out, source, kDiodeDrop, capacitance).settled) {
        state.SkipWithError("the simulation does not settle");
        return;
    }

    Clock::duration passes{};
    Clock::duration simulations{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            benchmark::DoNotOptimize(runDesignSteps(record, kRequirement, kAnswers,
                                                    kDesignSteps.front(), kDesignSteps.back()));
            benchmark::ClobberMemory();
        }
        const Clock::time_point middle = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            benchmark::DoNotOptimize(work(out, source, capacitance));
            benchmark::ClobberMemory();
        }
        const Clock::time_point end = Clock::now();
        passes += middle - start;
        simulations += end - middle;
    }
    const double count = static_cast<double>(state.iterations()) * kBatch;
    const auto nanoseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::nano>(total).count() / count;
    };
    state.counters["passNs"] = nanoseconds(passes);
    state.counters[name + "Ns"] = nanoseconds(simulations);
    state.counters[name + "PerPass"] = nanoseconds(simulations) / nanoseconds(passes);
}

RectifierResult simulation(const DcOutput& out, const RectifierSource& source, double capacitance) {
    return simulateRectifier(out, source, kDiodeDrop, capacitance);
}
// The winding as designed was asked 12 V.
AcCorrection correction(const DcOutput& out, const RectifierSource& source, double capacitance) {
    return correctAcWinding(out, 12, source, kDiodeDrop, capacitance);
}

void BM_WorkedWindingBridge(benchmark::State& state) {
    againstPass(state, RectifierKind::Bridge, 1, 1, "simulation", simulation);
}
// A winding six times as soft behind a half wave, with ten times the capacitor: a long charge,
// the slowest to settle.
void BM_SoftWindingHalfWave(benchmark::State& state) {
    againstPass(state, RectifierKind::HalfWave, 6, 10, "simulation", simulation);
}
void BM_WorkedWindingBridgeCorrection(benchmark::State& state) {
    againstPass(state, RectifierKind::Bridge, 1, 1, "correction", correction);
}

BENCHMARK(BM_WorkedWindingBridge);
BENCHMARK(BM_SoftWindingHalfWave);
BENCHMARK(BM_WorkedWindingBridgeCorrection);

}  // namespace
}  // namespace trafo
