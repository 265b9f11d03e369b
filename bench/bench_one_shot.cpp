// What a user waits for, as whole processes started afresh, each paired run by run with what it
// is measured against:
// - `trafo explore` of the worked requirement's full space (--top 1, on the default threads
//   and on one), the ranking and the process start included, against the plain-Python sweep
//   of the same space (../shared/bench/plain_python_sweep.py, run from ../shared);
// - `trafo printout` of the worked design's report to a PDF, against `trafo design` of it.
// The counters give each median, the median of the pairs' ratios and the peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

Run timed(std::vector<std::string> arguments, const std::string& folder = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run run;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakKilobytes = usage.ru_maxrss;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs `a` and `b` in turn, one pair an iteration; the iteration's time is a's.
void paired(benchmark::State& state, const std::vector<std::string>& a, const std::string& aFolder,
            const std::vector<std::string>& b, const std::string& bFolder, const char* aName,
            const char* bName) {
    std::vector<double> aSeconds;
    std::vector<double> bSeconds;
    std::vector<double> ratios;
    long aPeak = 0;
    for (auto _ : state) {
        const Run first = timed(a, aFolder);
        const Run second = timed(b, bFolder);
        if (!first.ok || !second.ok) {
            state.SkipWithError(!first.ok ? "the program failed" : "the comparison failed");
            return;
        }
        state.SetIterationTime(first.seconds);
        aSeconds.push_back(first.seconds);
        bSeconds.push_back(second.seconds);
        ratios.push_back(second.seconds / first.seconds);
        aPeak = std::max(aPeak, first.peakKilobytes);
    }
    state.counters[std::string(aName) + "_ms"] = median(aSeconds) * 1e3;
    state.counters[std::string(bName) + "_ms"] = median(bSeconds) * 1e3;
    state.counters[std::string(bName) + "_per_" + aName] = median(ratios);
    state.counters[std::string(aName) + "_peak_MB"] = static_cast<double>(aPeak) / 1024;
}

std::vector<std::string> fullSpaceExplore(int threads) {
    std::vector<std::string> arguments = {
        TRAFO_BINARY, "explore", "--primary",      "230",           "--secondary",       "12,1",
        "--cores",    "1-40",    "--flux-density", "0.5:1.25:0.01", "--current-density", "1:5:0.1",
        "--top",      "1"};
    if (threads > 0) arguments.insert(arguments.end(), {"--threads", std::to_string(threads)});
    return arguments;
}

// Arg: the threads, 0 for the default.
void BM_OneShotFullSpaceAgainstPlainPython(benchmark::State& state) {
    if (access(TRAFO_PLAIN_PYTHON_SWEEP, R_OK) != 0) {
        state.SkipWithError("no " TRAFO_PLAIN_PYTHON_SWEEP);
        return;
    }
    paired(state, fullSpaceExplore(static_cast<int>(state.range(0))), {},
           {"python3", TRAFO_PLAIN_PYTHON_SWEEP}, TRAFO_SHARED_FOLDER, "trafo", "python");
}
BENCHMARK(BM_OneShotFullSpaceAgainstPlainPython)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

const std::vector<std::string> kWorkedDesign = {
    TRAFO_BINARY, "design", "--primary",      "230",  "--secondary",       "12,1",
    "--core",     "15",     "--flux-density", "1.16", "--current-density", "3.5"};

// The worked design's report as the dialogue prints it.
std::string workedReport() {
    const std::string path = "/tmp/trafo-one-shot-" + std::to_string(getpid()) + ".prn";
    // The dialogue's end status is its own; the report is what counts.
    timed({TRAFO_BINARY, "--keys", TRAFO_WORKED_REPORT_KEYS, "--clock", "1992-03-05 10:00:00.00",
           "--printer", path});
    return access(path.c_str(), R_OK) == 0 ? path : std::string();
}

void BM_OneShotPrintoutPdfAgainstDesign(benchmark::State& state) {
    const std::string report = workedReport();
    if (report.empty()) {
        state.SkipWithError("the dialogue printed no report");
        return;
    }
    const std::string pdf = report + ".pdf";
    paired(state, {TRAFO_BINARY, "printout", report, "-o", pdf}, {}, kWorkedDesign, {}, "printout",
           "design");
    state.counters["printout_per_design"] = 1 / state.counters["design_per_printout"].value;
    ::unlink(report.c_str());
    ::unlink(pdf.c_str());
}
BENCHMARK(BM_OneShotPrintoutPdfAgainstDesign)
    ->Iterations(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
