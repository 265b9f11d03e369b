// The design library against `trafo design`, in pairs: `trafo design ... --save NAME` (bound:
// 3x) and `trafo library list` with a filter over 100,000 designs (bound: 10x). The counter
// "ratio" is the sum of the library's runs over the sum of the plain design's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "library/design_library.h"
#include "library/recomputed_design.h"
#include "spawned_run.h"

namespace {

// Times two library commands as whole processes, each run paired with a plain design run so that
// both meet much the same machine load. A benchmark gives paired() a function that turns the run
// number into a command line; only the library command's seconds become the iteration's time. The
// library files lie in one temporary folder: the save benchmark starts from a deleted file, the
// list benchmark keeps its file for later runs.
const std::vector<std::string> kDesign = {
    TRAFO_BINARY, "design", "--primary",      "230",  "--secondary",       "12,1",
    "--core",     "15",     "--flux-density", "1.16", "--current-density", "3.5"};

std::string scratch(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "trafo-bench";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// A plain function pointer takes only lambdas without captures, so the callers keep their
// arguments in statics, which also keeps the returned reference valid.
void paired(benchmark::State& state, const std::vector<std::string>& (*library)(int)) {
    double plain = 0;
    double withLibrary = 0;
    int i = 0;
    for (auto _ : state) {
        plain += spawnedSeconds(kDesign);
        const double seconds = spawnedSeconds(library(i++));
        withLibrary += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = withLibrary / plain;
}

void BM_DesignSaveAgainstDesign(benchmark::State& state) {
    const std::string path = scratch("save.sqlite");
    // Run numbers start again at 0, so a file left from before would already hold bench-0 and the
    // names after it.
    std::filesystem::remove(path);
    static std::vector<std::string> arguments;
    static std::string library;
    library = path;
    paired(state, [](int i) -> const std::vector<std::string>& {
        arguments = kDesign;
        arguments.insert(arguments.end(),
                         {"--save", "bench-" + std::to_string(i), "--library", library});
        return arguments;
    });
}
BENCHMARK(BM_DesignSaveAgainstDesign)->UseManualTime()->Iterations(50);

// 100,000 designs on every core, made once.
std::string bigLibrary() {
    const std::string path = scratch("big.sqlite");
    // A file already there is used unread, so a change to the designs below shows only once it is
    // deleted.
    if (std::filesystem::exists(path)) return path;
    std::vector<trafo::StoredDesign> designs;
    // The fixed seed gives the same voltages whenever the file is made.
    std::mt19937 random(1);
    for (int i = 0; i < 100000; ++i) {
        trafo::AskedDesign asked = trafo::askedOnStoredCatalogue();
        asked.primaryVoltage = 230;
        // Whole volts from 5 to 44 and 0.2 to 3.1 A; i = 31 gives 0.3 A on core 32.
        asked.secondaries = {{5.0 + static_cast<double>(random() % 40), 0.2 + 0.1 * (i % 30)}};
        asked.core = 1 + i % 40;
        asked.fluxDensity = 1.1;
        asked.currentDensity = 3;
        trafo::StoredDesign design;
        design.name = "design " + std::to_string(i);
        design.asked = asked;
        design.record = trafo::computeDesign(asked).json;
        design.tags = {i % 2 == 0 ? "even" : "odd"};
        design.programVersion = "bench";
        designs.push_back(std::move(design));
    }
    trafo::openDesignLibrary(path, true)->saveAll(designs, trafo::SaveMode::Refuse);
    return path;
}

void BM_ListFilterAgainstDesign(benchmark::State& state) {
    static std::vector<std::string> arguments;
    // The file is made here, before any timing. Core 15 needs i % 40 = 14, which gives 2,500
    // designs, all tagged even, so only the power bounds narrow them further.
    arguments = {TRAFO_BINARY,  "library", "list",        "--library", bigLibrary(), "--core", "15",
                 "--min-power", "10",      "--max-power", "30",        "--tag",      "even"};
    paired(state, [](int) -> const std::vector<std::string>& { return arguments; });
}
BENCHMARK(BM_ListFilterAgainstDesign)->UseManualTime()->Iterations(30);

}  // namespace
