// Start-up: `trafo design` for the worked design and the headless program to its first key
// wait, each timed in pairs with a bare program that links only the design library. The
// counters give the ratio of the sums and the peak resident memory of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "spawned_run.h"

namespace {

void pairedAgainstBaseline(benchmark::State& state, const std::vector<std::string>& trafo,
                           const char* input) {
    double trafoSeconds = 0;
    double baselineSeconds = 0;
    long trafoPeak = 0;
    long baselinePeak = 0;
    for (auto _ : state) {
        const SpawnedRun baseline = spawnedRun({TRAFO_STARTUP_BASELINE});
        const SpawnedRun program = spawnedRun(trafo, input);
        state.SetIterationTime(program.seconds);
        baselineSeconds += baseline.seconds;
        trafoSeconds += program.seconds;
        baselinePeak = std::max(baselinePeak, baseline.peakKilobytes);
        trafoPeak = std::max(trafoPeak, program.peakKilobytes);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio"] = trafoSeconds / baselineSeconds;
    state.counters["trafo_ms"] = 1000 * trafoSeconds / runs;
    state.counters["bare_ms"] = 1000 * baselineSeconds / runs;
    state.counters["trafo_peak_MB"] = static_cast<double>(trafoPeak) / 1024;
    state.counters["bare_peak_MB"] = static_cast<double>(baselinePeak) / 1024;
}

void BM_DesignCommandStartUp(benchmark::State& state) {
    pairedAgainstBaseline(state,
                          {TRAFO_BINARY, "design", "--primary", "230", "--secondary", "12,1",
                           "--core", "15", "--flux-density", "1.16", "--current-density", "3.5"},
                          "/dev/null");
}
BENCHMARK(BM_DesignCommandStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The title page is drawn, the program waits for its first key, and the break key ends it.
void BM_HeadlessToFirstKeyWait(benchmark::State& state) {
    char path[] = "/tmp/trafo-startup-keys-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, "<Break>", 7) != 7) std::abort();
    close(fd);
    pairedAgainstBaseline(state, {TRAFO_BINARY, "--keys", "-"}, path);
    unlink(path);
}
BENCHMARK(BM_HeadlessToFirstKeyWait)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace
