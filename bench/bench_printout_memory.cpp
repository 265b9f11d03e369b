// The peak resident memory of `trafo printout` against the pages of its stream: "A" and a
// form feed a page, to PDF and to text on /dev/null. Written a page at a time, the peak
// stays near the program's own whatever the page count; the counters give it and its growth
// a thousand pages.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Runs the trafo binary as a child process on a stream of the asked number of pages and again on a
// stream of one page, so that the difference of the two peaks is what the further pages cost. The
// streams are files under /tmp, written before the timed loop and removed after it. Only the long
// run's time goes to the benchmark; the one-page run serves the memory counters alone. A child
// that cannot be started or does not exit with 0 aborts the whole program.
extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    long peakKilobytes = 0;
};

Run printout(const char* format, const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {TRAFO_BINARY, "printout", "-", "--format", format};
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, so that vector must stay unchanged until
    // posix_spawn has returned. The null pointer ends the list.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so the peaks of earlier runs do not mix in.
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return Run{std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

// A page is two bytes, so 300,000 pages make a file of 600,000. The page count in the name keeps
// the long and the one-page stream apart.
std::string streamOf(long pages) {
    const std::string path = "/tmp/trafo-printout-pages-" + std::to_string(pages) + ".prn";
    std::ofstream out(path, std::ios::binary);
    for (long page = 0; page < pages; ++page) out << "A\f";
    return path;
}

void peakMemory(benchmark::State& state, const char* format) {
    const long pages = state.range(0);
    const std::string input = streamOf(pages);
    const std::string single = streamOf(1);
    long peak = 0;
    long onePage = 0;
    for (auto _ : state) {
        const Run run = printout(format, input);
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
        onePage = std::max(onePage, printout(format, single).peakKilobytes);
    }
    ::unlink(input.c_str());
    ::unlink(single.c_str());
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
    state.counters["one_page_peak_MB"] = static_cast<double>(onePage) / 1024;
    // With a peak of 9,000 kB, 8,400 kB for one page and 30,000 pages this gives 600 * 1000 /
    // 30,000 = 20.
    state.counters["growth_kB_per_1000_pages"] =
        static_cast<double>(peak - onePage) * 1000 / static_cast<double>(pages);
}

void BM_PrintoutPeakMemoryPdf(benchmark::State& state) {
    peakMemory(state, "pdf");
}
void BM_PrintoutPeakMemoryText(benchmark::State& state) {
    peakMemory(state, "txt");
}

BENCHMARK(BM_PrintoutPeakMemoryPdf)
    ->Arg(1'000)
    ->Arg(30'000)
    ->Arg(300'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PrintoutPeakMemoryText)
    ->Arg(1'000)
    ->Arg(30'000)
    ->Arg(300'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
